// The rewards hub (MenuRewards.h). Layouts "res/uis/ccbRewardsMenu.csb",
// "res/uis/ctrls/CtrlGiftButton.csb" and "res/uis/ctrls/CtrlGiftButtonAnim.csb".
#include "screens/rewards/MenuRewards.h"

#include <algorithm>
#include <string>

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getTasks_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "receiveCampRewards_types.h"
#include "receiveTaskRewards_types.h"
#include "screens/rewards/MenuDailyEnergy.h"
#include "screens/rewards/MenuFirstCharge.h"
#include "screens/rewards/MenuLevelBonus.h"
#include "screens/rewards/MenuNewUserRewards.h"
#include "screens/rewards/MenuSigninReward.h"
#include "screens/rewards/RewardListPanel.h"
#include "ui/MenuFragResult.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;
namespace tasks = clubsim::transport::getTasks;

// Shows a grid of gift buttons with badges and either opens the matching screen or sends the claim
// itself. setGiftButtons rebuilds the whole grid from GlobalData on each entry and after answers
// that change the gifts, and addGift places a single button. A gift's tag links the parts: it
// names the animation and the focus key, comes back from the tapped button, and selects the action
// in openGift. A first-deposit claim is followed by a fetch of the tasks, and its popup waits for
// that answer, whereas a camp claim is settled locally.
constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kGridOrigin(100, 0);
const engine::Vec2 kGiftOffset(134, 0);
constexpr int kFirstLevelGift = 267;
constexpr int kLastLevelGift = 286;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

// Looks at the first card alone and reports whether any entry of its OfferStatus equals 1. Without
// cards the answer is false.
bool MenuRewards::isMonthCardCanSign() {
    const GlobalData::MonthCards_t& cards = data()->getMonthCardList();
    if (cards.empty()) return false;
    const auto& status = cards.front().OfferStatus;
    return std::find(status.begin(), status.end(), int8_t(1)) != status.end();
}

bool MenuRewards::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    grid = seek<engine::Node>(getRootNode(), "Grid");
    return true;
}

void MenuRewards::onEnter() {
    MenuCommon::onEnter();
    // Building here and not in onInit lets badges follow gifts that changed while another screen
    // was in front.
    setGiftButtons();
}

void MenuRewards::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

// Adds one gift in the next free slot. An empty badge means the "normal" animation and no number,
// and any other text is shown with the highlight. If either layout fails to load, the gift is left
// out and the next one takes its slot.
void MenuRewards::addGift(int tag, const std::string& badge, bool loopHighlight) {
    if (!grid) return;
    engine::Node* frame = engine::LayoutLoader::createNode(kFrameLayout);
    engine::Node* face = engine::LayoutLoader::createNode(kFaceLayout);
    if (!frame || !face) return;
    const std::string key = std::to_string(tag);
    if (auto* button = seek<engine::ui::Button>(face, "btnGetGift")) {
        button->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onGetGift(sender, type); });
        // The focus key is the tag as text, the same form in which setGiftButtons later looks up
        // the last opened gift.
        gridFocus.registersimplebutton(key.c_str(), button, kGiftOffset);
    }
    if (engine::Node* icon = seek<engine::Node>(frame, "icon")) {
        icon->addChild(face);
    } else {
        frame->addChild(face);
    }
    if (!badge.empty()) {
        if (auto* num = seek<engine::ui::Text>(frame, "num")) num->setString(badge);
        nodeplayanim(kFrameLayout, frame, "highLight", loopHighlight);
    } else {
        nodeplayanim(kFrameLayout, frame, "normal", false);
    }
    // The face animation is chosen by tag, so a new gift needs a matching "gift_" animation in the
    // face layout.
    nodeplayanim(kFaceLayout, face, "gift_" + key, false);
    // Both nodes need the tag: the frame is found in the grid by it, and the face, as the button's
    // parent, hands it to onGetGift.
    frame->setTag(tag);
    face->setTag(tag);
    // The child count before adding is the slot, four to a row. The first gift lands at (0, 236);
    // the fifth, with n = 4, starts the second row at (0, -24).
    const int n = int(grid->getChildren().size());
    const int column = n % 4;
    const int row = n / 4;
    frame->setPosition(engine::Vec2(282.0f * float(column), 496.0f - (260.0f * float(row) + 260.0f)));
    grid->addChild(frame);
}

void MenuRewards::setGiftButtons() {
    if (!grid) return;
    // The grid must be empty before gifts are added, because addGift takes the position from the
    // child count. The focus is reset with it, since the same keys are registered again for new
    // buttons.
    grid->removeAllChildren();
    gridFocus.shutdown();

    const clubsim::structs::Userbase& base = data()->getUserbase();
    const auto& windows = data()->getUserValues().EnergyGiftTime;
    const int now = data()->getCurServerTime();
    int energyCount = 0;
    int levelCount = 0;
    // First-deposit, sign-in and newbie tasks get a button as they are met, so their order follows
    // the gift collection. Energy and level tasks are just counted here and share one button each
    // after the loop.
    for (const auto& [taskId, gift] : data()->getGifts()) {
        if (taskId == tasks::TASK_ID_DEF::FIRST_DEPOSIT) {
            // A purchase made and its first-deposit reward still to take: a reward already
            // taken leaves no badge.
            addGift(GiftFirstCharge, base.HardMoneyBought >= 1 && gift.CanReceive ? "1" : "");
        } else if (taskId == tasks::TASK_ID_DEF::DAILY_SIGN || taskId == tasks::TASK_ID_DEF::NEWBIE) {
            // The task id is used directly as the tag, so openGift reacts to it only if GiftSignin
            // and GiftNewUser have the same values as these ids.
            addGift(taskId, gift.CanReceive ? "1" : "");
        } else if (taskId == tasks::TASK_ID_DEF::DAILY_ENERGY_NOON ||
                   taskId == tasks::TASK_ID_DEF::DAILY_ENERGY_NIGHT) {
            // A window entry of fewer than two values is no window.
            auto window = windows.find(taskId);
            // The window includes its start and excludes its end: for 100 to 200, the times 100
            // and 199 count and 200 does not.
            if (gift.CanReceive && window != windows.end() && window->second.size() >= 2 &&
                window->second[0] <= now && now < window->second[1])
                ++energyCount;
        } else if (taskId >= kFirstLevelGift && taskId <= kLastLevelGift) {
            if (gift.CanReceive) ++levelCount;
        }
    }
    addGift(GiftEnergy, energyCount >= 1 ? std::to_string(energyCount) : "");
    addGift(GiftCupRewards, "");
    addGift(GiftNotices, "");
    addGift(GiftLevels, levelCount > 0 ? std::to_string(levelCount) : "");
    const auto& plans = data()->getGlobalVals().PaymentPlans;
    // The camp gift sits inside this condition too, so without a first plan costing at least 1
    // neither the month card nor the camp gift appears.
    if (!plans.empty() && plans.front().Cost >= 1) {
        addGift(GiftMonthCard, isMonthCardCanSign() ? "1" : "");
        const float camp = data()->getCampRewardCount();
        // The count is a float and the badge drops its fraction, so 2.7 is shown as 2.
        if (camp > 0.0f) addGift(GiftCamp, std::to_string(int(camp)), false);
    }

    gridFocus.initex(this, kGridOrigin);
    // Focus returns to the gift opened last, if it is still in the grid; the camp gift, for one,
    // goes away once its count is 0.
    if (grid->getChildByTag(lastGiftTag)) gridFocus.setkeybyname(std::to_string(lastGiftTag));
}

void MenuRewards::onGetGift(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || !button->getParent()) return;
    // The tag is stored before the gift opens because the claim answer and the next grid build
    // both read it.
    lastGiftTag = button->getParent()->getTag();
    openGift(lastGiftTag);
}

void MenuRewards::openGift(int tag) {
    switch (tag) {
        case GiftFirstCharge:
            // Before any purchase the button opens the charge screen; after one it claims the
            // first-deposit reward without leaving the hub.
            if (data()->getUserbase().HardMoneyBought < 1) {
                QuorvelLib::pushScreen<MenuFirstCharge>();
            } else {
                claimFirstCharge();
            }
            break;
        case GiftSignin:
            QuorvelLib::pushScreen<MenuSigninReward>();
            break;
        case GiftEnergy:
            QuorvelLib::pushScreen<MenuDailyEnergy>();
            break;
        case GiftNewUser:
            QuorvelLib::pushScreen<MenuNewUserRewards>();
            break;
        case GiftCupRewards:
            // Opens the same screen as GiftNotices but asks for tab 3. A scene that is not a
            // NoticeCenterEntry keeps its own starting tab.
            ScreenCreators::shared().push(ScreenType::MenuNoticeCenter, [](QuorvelLib::Scene* scene) {
                if (auto* entry = dynamic_cast<NoticeCenterEntry*>(scene)) entry->setEnterTab(3);
            });
            break;
        case GiftNotices:
            ScreenCreators::shared().push(ScreenType::MenuNoticeCenter);
            break;
        case GiftLevels:
            QuorvelLib::pushScreen<MenuLevelBonus>();
            break;
        case GiftMonthCard:
            ScreenCreators::shared().push(ScreenType::MenuMonthCard);
            break;
        case GiftCamp:
            // The count is read again at the tap, since it may have changed after the grid was
            // drawn.
            if (data()->getCampRewardCount() > 0.0f) {
                claimCamp();
            } else {
                MessageBoxEx_Tq::showOk("", QuorvelLib::fixedText("没有奖励!"), nullptr, nullptr);
            }
            break;
        default:
            break;
    }
}

void MenuRewards::claimFirstCharge() {
    clubsim::transport::receiveTaskRewards::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_TaskId(tasks::TASK_ID_DEF::FIRST_DEPOSIT);
    sendBinaryRequestone(kClaimCode, &request, nullptr);
    showWebHint();
}

void MenuRewards::claimCamp() {
    clubsim::transport::receiveCampRewards::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kCampCode, &request, nullptr);
    showWebHint();
}

void MenuRewards::showRewardsPopup() {
    // Callers store the rewards with MenuFragResult::setRewards first. The local copy keeps the
    // popup's argument independent of later writes to that static.
    const clubsim::structs::structRewards gains = MenuFragResult::s_rewardsData;
    showGainsPopup(gains);
}

void MenuRewards::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kClaimCode: {
            hideWebHint();
            clubsim::transport::receiveTaskRewards::Response answer;
            if (!takeAnswer(response, answer)) return;
            showRewardsOnRefresh = false;
            // lastGiftTag tells whether this answer belongs to the first-deposit gift. Its rewards
            // are credited at once, but the popup is put off by the flag until the task list has
            // come back and the grid is redrawn.
            if (lastGiftTag == GiftFirstCharge) {
                data()->insertRewardsToUserBase(answer.Rewards);
                MenuFragResult::setRewards(answer.Rewards);
                showRewardsOnRefresh = true;
            }
            clubsim::transport::getTasks::Request request;
            request.__set_ClientInfo(data()->makeClientInfo());
            request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
            sendBinaryRequestone(kTasksCode, &request, nullptr);
            showWebHint();
            break;
        }
        case kTasksCode: {
            hideWebHint();
            clubsim::transport::getTasks::Response answer;
            if (!takeAnswer(response, answer)) return;
            // A non-zero Result keeps the old gifts and grid. The popup below is still shown,
            // because its rewards were already credited when the claim was answered.
            if (answer.Result == 0) {
                data()->setGifts(answer.Tasks);
                setGiftButtons();
            }
            if (showRewardsOnRefresh) {
                showRewardsOnRefresh = false;
                showRewardsPopup();
            }
            break;
        }
        case kCampCode: {
            hideWebHint();
            clubsim::transport::receiveCampRewards::Response answer;
            if (!takeAnswer(response, answer)) return;
            // The list is merged into one sum, so the amount credited and the amount shown are the
            // same.
            clubsim::structs::structRewards sum = data()->combineRewards(answer.RewardsList);
            data()->insertRewardsToUserBase(sum);
            // Clearing the count before the rebuild removes the camp button without another
            // request to the server.
            data()->setCampRewardCount(0.0f);
            setGiftButtons();
            MenuFragResult::setRewards(sum);
            showRewardsPopup();
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
