// The main menu kept current while it shows: the refresh on every entry, the one-second tick,
// the frame update with the broadcast refresh, the carousel and the automatic pop-ups, and the
// red dots and labels.
#include "framework/NodeEffects.h"
#include "framework/QvrlStringLantern.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/AchievementManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "matchMode_types.h"
#include "net/TcpClientManager.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "queryBigMonthStatus_types.h"
#include "screens/hub/MenuMain.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using TaskIds = clubsim::transport::getTasks::TASK_ID_DEF;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

// Returns a reference to the shared record, not a copy, so its callers read the values currently
// stored there.
clubsim::structs::Userbase& user() {
    return data()->getUserbase();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// "9+" for ten and more, the digits below.
std::string nineOrMore(int count) {
    return count >= 10 ? std::string("9+") : QuorvelLib::i2string(count);
}

// The first child of a node as a text label, or null.
engine::ui::Text* firstText(engine::Node* node) {
    if (!node || node->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::ui::Text*>(node->getChildren().front());
}

}  // namespace

// --- Entering and leaving --------------------------------------------------------------------

void MenuMain::onEnter() {
    MenuCommon::onEnter();
    // Paired with the unschedule in onExit, so the tick runs only between entering and leaving.
    schedule(&MenuMain::scheduleUpdatePreSecond, 1.0f);
    // Counts the gifts already stored in GlobalData. No request is sent for it here.
    setGiftNumRemind();
}

void MenuMain::onExit() {
    unschedule(&MenuMain::scheduleUpdatePreSecond);
    MenuCommon::onExit();
}

void MenuMain::onEnterExt() {
    // The chapter-rewards popup closing uncovers the hub once; it is offered again only after
    // the hub has been left and uncovered anew, so a refused claim never keeps the hub covered.
    if (chapterRewardWait == ChapterRewardWait::Closing) {
        chapterRewardWait = ChapterRewardWait::Uncovered;
    } else if (chapterRewardWait == ChapterRewardWait::Uncovered) {
        chapterRewardWait = ChapterRewardWait::None;
    }
    // A request still out is not sent twice. The mark is cleared instead, so if its answer never
    // arrives, the entry after this one sends again.
    if (userValsPending) {
        userValsPending = false;
    } else {
        sendUserVals();
    }
    TcpClientManager::getme()->setDelegate(this);
    // onUpdate counts this timer down and only an entry acts on it, so the check waits for an
    // entry made after more than 60 seconds of updates since the last one.
    if (achievementCheckTimer < 0.0f) {
        if (NotificationScene* overlay = NotificationScene::shared()) overlay->checkAchievement();
        achievementCheckTimer = kAchievementCheckPeriod;
    }
    const clubsim::structs::Userbase& record = user();
    engine::Node* root = getRootNode();
    // At VIP level 0 the badge keeps its present picture. Level 3 loads "vip3".
    if (record.VIP > 0) {
        if (auto* badge = seek<engine::Sprite>(root, "di")) {
            loadsprite(badge, QuorvelLib::string_format("vip%d", static_cast<int>(record.VIP)));
        }
    }
    if (!record.Name.empty()) {
        if (auto* name = seek<engine::ui::Text>(root, "playername")) name->setString(record.Name);
    }
    setCountRedPointNew("acount",
                        AchievementManager::sharedAchievementManager()->getUnlockedAchievementCount());
    updateAvatar();

    clubsim::transport::queryBigMonthStatus::Request status;
    status.__set_ClientInfo(data()->makeClientInfo());
    status.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kBigMonthCode, &status, nullptr);

    // Only the lowest bit drives the dot: a status of 3 gives 1, a status of 2 gives 0.
    setCountRedPointNew("amGachaFree", record.GachaStatus & 1);
    // Each entry puts the shared game mode back to normal, whatever an earlier screen had set.
    data()->setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
    if (auto* wheel = seek<engine::Node>(root, "RotatingNode")) {
        // Stage 199 still turns the wheel, stage 200 hides it.
        if (data()->getNextStageId() > kLastMapStageId) {
            wheel->setVisible(false);
        } else {
            QuorvelLib::rotateNode(wheel, kRotationSeconds);
            wheel->setVisible(true);
        }
    }
    showChatCount();
}

void MenuMain::sendUserVals() {
    clubsim::transport::getUserVals::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kUserValsCode, &request, nullptr);
    // Reset by the answer, by a failed request or by the next entry, whichever comes first.
    userValsPending = true;
}

// --- Timers ----------------------------------------------------------------------------------

void MenuMain::scheduleUpdatePreSecond(float dt) {
    const clubsim::structs::Userbase& record = user();
    // Below the maximum the energy display is redrawn each second to keep its countdown moving.
    // Changes of the energy value itself are drawn by onUpdate.
    if (record.Energy < record.EnergyMax) setEnergy();
    const int due = data()->getUserValues().OnlineRewardCanRecieveTime;
    // Without a positive time there is nothing to count down. The button and dot stay as
    // applyUserValues set them.
    if (due < 1) return;
    const int left = secondsUntil(due, data()->getCurServerTime());
    if (auto* timer = seek<engine::ui::Text>(getRootNode(), "onlineRewardTimer")) {
        timer->setVisible(left > 0);
        if (left > 0) timer->setString(QuorvelLib::timeStamp2RemineTime(left));
    }
    // onlineRewardDue works as a latch: the dot is set on the first tick that finds no time left,
    // and later ticks leave it alone.
    if (left < 1 && !onlineRewardDue) {
        onlineRewardDue = true;
        setCountRedPointNew("onlineRewardCount", 1);
    }
}

void MenuMain::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    achievementCheckTimer -= dt;

    const clubsim::structs::Userbase& record = user();
    // The shown values are private copies, so a change made to the shared record by other code
    // appears on the next frame without a notification.
    if (record.SoftMoney != shownSoftMoney) {
        shownSoftMoney = record.SoftMoney;
        showSoftMoneyNew(false, true);
    }
    if (record.HardMoney != shownHardMoney) {
        shownHardMoney = record.HardMoney;
        showHardMoneyNew(false, true);
    }
    // A new level also takes over the experience, so a change of both causes one redraw instead of
    // a second one on the next frame.
    if (record.Level != shownLevel) {
        shownLevel = record.Level;
        shownExp = record.Exp;
        setLevel();
    } else if (record.Exp != shownExp) {
        shownExp = record.Exp;
        setLevel();
    }
    if (record.Energy != shownEnergy) {
        shownEnergy = record.Energy;
        setEnergy();
    }

    // The last step may go slightly below zero. updateHelpTime puts it back to 0 when it shows the
    // text for no time left.
    if (helpRemainTime > 0.0f) helpRemainTime -= dt;
    updateHelpTime();

    NotificationScene* overlay = NotificationScene::shared();
    if (overlay && overlay->getHasLogin()) {
        broadcastTimer += dt;
        // The timer starts counting after login. While the user record has no Id it keeps growing,
        // so the first refresh past 180 seconds comes as soon as an Id is there.
        if (broadcastTimer > kBroadcastPeriod && record.Id != 0) {
            overlay->getBroadcastings();
            broadcastTimer = 0.0f;
        }
    }
    if (overlay && lantern) {
        // The shared index only moves forward here, so a marquee that is behind it cannot pull it
        // back.
        if (lantern->getCrtItemIndex() > overlay->getCurrrentBroadcastingIndex()) {
            overlay->setCurrrentBroadcastingIndex(lantern->getCrtItemIndex());
        }
        // A marquee that has run through its texts is given the stored broadcasts again.
        if (lantern->isFinished()) overlay->setLanternStrings(data()->getBroadcastings(), true);
    }

    stepCarousel(dt);
    offerPopup();
}

// Moves one step each 4 seconds: the current item slides up and out while the one after it slides
// in from below.
void MenuMain::stepCarousel(float dt) {
    if (!carouselView) return;
    const std::vector<engine::Node*> items = carouselView->getChildren();
    if (items.empty()) return;
    // The timer starts at the full period, so the first frame that finds items steps at once
    // instead of leaving the view unset for 4 seconds.
    carouselTimer += dt;
    if (carouselTimer < kCarouselPeriod) return;
    carouselTimer = 0.0f;
    const float height = carouselView->getContentSize().height;
    for (engine::Node* item : items) item->setVisible(false);
    if (carouselIndex < 0 || static_cast<size_t>(carouselIndex) >= items.size()) carouselIndex = 0;

    engine::Node* current = items[static_cast<size_t>(carouselIndex)];
    current->setVisible(true);
    // MoveBy is relative, so the start position is set anew and old actions are stopped. Otherwise
    // leftovers of an earlier step would add to the distance.
    current->setPositionY(0.0f);
    current->stopAllActions();
    if (items.size() == 1) {
        // Nothing comes after a lone item: it stays in view, at rest.
        carouselIndex = 0;
        return;
    }
    current->runAction(engine::MoveBy::create(kCarouselMove, engine::Vec2(0, height)));
    engine::Node* next = items[static_cast<size_t>(carouselIndex) + 1];
    next->setVisible(true);
    // Both items travel by the view's height. In a view 123 high, the incoming item goes from -123
    // to 0 while the outgoing one goes from 0 to 123.
    next->setPositionY(kCarouselEntryY);
    next->stopAllActions();
    next->runAction(engine::MoveBy::create(kCarouselMove, engine::Vec2(0, height)));
    ++carouselIndex;
    // The index wraps at the last item, because a step also needs the item after the current one.
    // Three items give the pairs 0 and 1, 1 and 2, then 0 and 1 again.
    if (static_cast<size_t>(carouselIndex) >= items.size() - 1) carouselIndex = 0;
}

// Runs on each frame and lets the first matching offer end the call, so the order of the blocks is
// their priority.
void MenuMain::offerPopup() {
    if (pvpLogPending) {
        showPvPLog();
        // Dropped even when the log is empty, so the PvP log gets a single chance for the life of
        // this screen object.
        pvpLogPending = false;
        return;
    }
    if (user().ChapterReward == 1 && chapterRewardWait == ChapterRewardWait::None) {
        hideWebHint();
        // The wait begins only if the popup was really pushed. After a failed push the state stays
        // None and the next frame tries again.
        if (ScreenCreators::shared().push(ScreenType::MenuChapterRewards))
            chapterRewardWait = ChapterRewardWait::Closing;
        return;
    }
    if (data()->getHasNewAnnouncement()) {
        hideWebHint();
        ScreenCreators::shared().push(ScreenType::MenuAnnouncements);
        return;
    }
    // While no gift can be claimed the question stays open, for instance before the gifts have
    // been loaded. Once one can, the decision is made for good, with or without a sign-in gift.
    if (signinOffered || getCanRecevieGiftNum() < 1) return;
    const GlobalData::Gifts_t& gifts = data()->getGifts();
    const auto sign = gifts.find(TaskIds::DAILY_SIGN);
    if (sign != gifts.end() && sign->second.CanReceive) {
        hideWebHint();
        ScreenCreators::shared().push(ScreenType::MenuSigninReward);
    }
    signinOffered = true;
}

void MenuMain::showPvPLog() {
    if (data()->getPvPLog().empty()) return;
    hideWebHint();
    ScreenCreators::shared().push(ScreenType::MenuPvPLogs);
}

// --- Red dots and labels ---------------------------------------------------------------------

int MenuMain::getCanRecevieGiftNum() {
    // Camp rewards are the starting count, and the loop adds the claimable gifts.
    int count = static_cast<int>(data()->getCampRewardCount());
    const int now = data()->getCurServerTime();
    const auto& windows = data()->getUserValues().EnergyGiftTime;
    for (const auto& gift : data()->getGifts()) {
        const int key = gift.first;
        if (key == TaskIds::DAILY_ENERGY_NOON || key == TaskIds::DAILY_ENERGY_NIGHT) {
            const auto window = windows.find(key);
            // A window needs its start and its end; a shorter list opens no gift.
            if (window == windows.end() || window->second.size() < 2 || !gift.second.CanReceive) continue;
            // The start belongs to the window and the end does not: with 100 to 200, a server time
            // of 100 counts and 200 no longer does.
            if (window->second[0] <= now && now < window->second[1]) ++count;
            continue;
        }
        if (key == TaskIds::FIRST_DEPOSIT) continue;
        // VIP weekly gifts have a dot of their own, counted in setGiftNumRemind.
        if (key >= TaskIds::VIP_WEEKLY_START && key <= TaskIds::VIP_WEEKLY_END) continue;
        if (gift.second.CanReceive) ++count;
    }
    return count;
}

void MenuMain::setTaskRemind(int newQuests, int doneQuests) {
    if (auto* marker = seek<engine::Node>(getRootNode(), "newTasks")) marker->setVisible(newQuests > 0);
    // New quests take precedence over finished ones: 2 new and 5 done show the marker and a count
    // of 0, none new and 5 done show 5. A negative count is shown as 0.
    setCountRedPointNew("taskCount", newQuests >= 1 ? 0 : (doneQuests < 0 ? 0 : doneQuests));
}

void MenuMain::setGiftNumRemind() {
    const int gifts = getCanRecevieGiftNum();
    if (gifts < 1) {
        setCountRedPointNew("GiftMainBtn", 0);
    } else {
        setCountRedPointNew("GiftMainBtn", nineOrMore(gifts));
    }

    int vipGifts = 0;
    const int vip = user().VIP;
    for (const auto& gift : data()->getGifts()) {
        if (gift.first < TaskIds::VIP_WEEKLY_START || gift.first > TaskIds::VIP_WEEKLY_END) continue;
        // The gift's key holds the VIP level it needs, offset by 256: a weekly gift with key 259
        // counts from VIP 3 up.
        if (gift.second.CanReceive && vip >= gift.first - 256) ++vipGifts;
    }
    if (vipGifts < 1) {
        setCountRedPointNew("vipCount", 0);
    } else {
        setCountRedPointNew("vipCount", nineOrMore(vipGifts));
    }

    int monthCard = 0;
    const GlobalData::MonthCards_t& cards = data()->getMonthCardList();
    // Only the first card in the list is looked at. One offer with status 1 is enough, and further
    // ones do not raise the dot above 1.
    if (!cards.empty()) {
        for (int8_t status : cards.front().OfferStatus) {
            if (status == 1) monthCard = 1;
        }
    }
    setCountRedPointNew("yuekacount", monthCard);
}

// Callers invoke it only for a hidden node. Making the node visible is what keeps updateHelpTime,
// which runs on each frame, from restarting the animation.
void MenuMain::popIn(engine::Node* node) {
    node->setVisible(true);
    node->setScale(0.0f);
    node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.0f)));
    QuorvelLib::flowNode(node, 2.0f, 1.0f);
}

void MenuMain::updateHelpTime() {
    engine::Node* label = seek<engine::Node>(getRootNode(), "helpTime");
    if (!label) return;
    if (!label->isVisible()) popIn(label);
    engine::ui::Text* caption = firstText(label);
    if (!caption) return;
    // The order of the cases is their priority: no friends comes before full boosters, and both
    // come before the time, so the countdown shows only when help could be asked for and time is
    // left.
    if (friendsCount < 1) {
        caption->setString(text(308));
    } else if (boostersFull) {
        caption->setString(text(309));
    } else if (helpRemainTime <= 0.0f) {
        caption->setString(text(310));
        helpRemainTime = 0.0f;
    } else {
        const std::string left = QuorvelLib::timeSnap2String(static_cast<int>(helpRemainTime));
        // The seconds are cut to whole numbers, 59.9 to 59, so the text is set only when it
        // changes and not on each frame.
        if (caption->getString() != left) caption->setString(left);
    }
}

void MenuMain::updateTrainingRoomState(int status) {
    // Below the level limit the label is left untouched, so a hidden one stays hidden.
    if (user().Level < data()->getGlobalVals().TrainroomLevelLimit) return;
    engine::Node* label = seek<engine::Node>(getRootNode(), "trNode");
    if (!label) return;
    if (!label->isVisible()) popIn(label);
    engine::ui::Text* caption = firstText(label);
    if (!caption) return;
    switch (status) {
        case 0:
            caption->setString(text(306));
            break;
        case 1:
            caption->setString(text(307));
            break;
        case 2:
            caption->setString(text(305));
            break;
        // An unknown status keeps the text already shown.
        default:
            break;
    }
}

void MenuMain::friendRequest() {
    engine::Node* badge = seek<engine::Node>(getRootNode(), "friendRequest");
    if (!badge) return;
    if (friendRequestCount < 1) {
        badge->setVisible(false);
        return;
    }
    badge->setVisible(true);
    badge->setScale(0.0f);
    // The badge grows to half size, unlike popIn, which ends at full size. The animation plays
    // again with each user values answer that has requests.
    badge->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 0.5f)));
    setCountRedPointNew("friendRequest", nineOrMore(friendRequestCount));
}

void MenuMain::showfriendsCall() {
    engine::Node* call = seek<engine::Node>(getRootNode(), "friendCallHelp");
    if (!call) return;
    // The count is searched for under the parent, so it does not have to be a child of the call
    // icon and is hidden separately.
    engine::Node* count =
        call->getParent() ? seek<engine::Node>(call->getParent(), "friendRequest_count") : nullptr;
    if (friendsCallingHelp < 1) {
        if (count) count->setVisible(false);
        call->setVisible(false);
        return;
    }
    call->setVisible(true);
    call->setScale(1.0f);
    setCountRedPointNew("friendRequest_count", QuorvelLib::i2string(friendsCallingHelp));
    // Each user values answer comes through here, and without the stop a further endless loop
    // would be added each time.
    call->stopAllActions();
    const engine::Vec2 home(0, 0);
    // One round lasts 2.6 seconds: a 2 second rest, then three hops of 0.2 seconds with heights
    // 60, 30 and 15. Each hop lands on the parent's origin, so an icon stopped in mid-hop comes
    // back to its place.
    call->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(2.0f), engine::JumpTo::create(0.2f, home, 60.0f, 1),
        engine::JumpTo::create(0.2f, home, 30.0f, 1), engine::JumpTo::create(0.2f, home, 15.0f, 1))));
}

}  // namespace tq
