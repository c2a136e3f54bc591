// The gift panels' shared code (RewardListPanel.h). Layouts "res/uis/ccbLevelBonus.csb",
// "res/uis/ctrls/CtrlLevelBonusItem.csb" and "res/uis/ctrls/CtrlOnlineBonusItem.csb".
#include "screens/rewards/RewardListPanel.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "receiveTaskRewards_types.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kFocusOrigin(100, 0);

}  // namespace

// The rewards are handed over through a static function, so they have to be set before the popup
// is created.
void showGainsPopup(const clubsim::structs::structRewards& rewards) {
    MenuFragResult::setRewards(rewards);
    QuorvelLib::pushScreen<MenuFragResult>();
}

// Returns a pointer into the stored gift map, or null when the task has no entry. Writing through
// it changes the stored gift, which is how updateGiftMap records a claim.
clubsim::transport::getTasks::structRewardInfo* giftOf(int taskId) {
    GlobalData::Gifts_t& gifts = GlobalData::sharedGlobalData()->getGifts();
    auto found = gifts.find(taskId);
    return found == gifts.end() ? nullptr : &found->second;
}

std::vector<clubsim::structs::structRewardBrief>* giftRewardsOf(int taskId) {
    GlobalData::GiftRewards_t& lists = GlobalData::sharedGlobalData()->getGiftRewards();
    auto found = lists.find(taskId);
    return found == lists.end() ? nullptr : &found->second;
}

// A failed layout ends the setup before any node is used. The list, its focus and focusBound must
// be set before initRewardList, since building rows registers buttons and binds the focus.
bool RewardListPanel::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    // With no backdrop from the subclass, the layout's own picture stays.
    if (const char* picture = backdrop()) {
        if (auto* sprite = seek<engine::Sprite>(getRootNode(), "Sprite_2")) sprite->setTexture(picture);
    }
    if (auto* title = seek<engine::ui::Text>(getRootNode(), "bmTitle"))
        title->setString(QuorvelLib::TextManager::sharedTextManager()->getText(titleTextId()));
    list = seek<engine::ui::ScrollView>(getRootNode(), "lstBonus");
    focus.scrollView = list;
    focusBound = false;
    initRewardList();
    return true;
}

void RewardListPanel::bindRows() {
    rows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, kPitch);
}

void RewardListPanel::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    rows.update();
}

engine::Node* RewardListPanel::makeRow(const char* layout) {
    engine::Node* row = engine::LayoutLoader::createNode(layout);
    if (!row) return nullptr;
    // The button must be a direct child of the row, because onGetBonus takes the button's parent
    // as the row.
    if (auto* claim = dynamic_cast<engine::ui::Button*>(row->getChildByName("btnGetBonus"))) {
        claim->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onGetBonus(sender, type); });
        claim->setSwallowTouches(false);
        focus.registersimplebutton("", claim, kFocusOrigin);
        // The focus is installed once, when the first claim button exists; later rows only
        // register their button with it.
        if (!focusBound) {
            focusBound = true;
            focus.initex(this, kFocusOrigin);
        }
    } else {
        engine::log("gift row: no direct child btnGetBonus in %s", layout);
    }
    return row;
}

void RewardListPanel::showMark(engine::Node* row, const char* name, bool shown) {
    if (engine::Node* mark = seek<engine::Node>(row, name)) mark->setVisible(shown);
}

void RewardListPanel::fillStrip(engine::Node* row, clubsim::structs::structRewardBrief& brief) {
    auto* strip = seek<engine::ui::ScrollView>(row, "bonusList");
    if (!strip) return;
    // Each strip starts with its own scroll entry at 0, keyed by the strip's pointer.
    focus.pagePercents[strip] = 0.0f;
    GlobalData::sharedGlobalData()->setRewardList(strip, brief, 0);
    strip->setInnerContainerSize(engine::Size(float(strip->getChildren().size()) * 140.0f, 162.0f));
    strip->setSwallowTouches(false);
}

// Finds built rows only; null also means that the row has not been created yet.
engine::Node* RewardListPanel::rowOfTag(int tag) const {
    if (!list) return nullptr;
    for (engine::Node* row : list->getChildren())
        if (row->getTag() == tag) return row;
    return nullptr;
}

void RewardListPanel::onGetBonus(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button || !button->getParent()) return;
    engine::Node* row = button->getParent();
    engine::Node* mark = row->getChildByName("btnshow");
    // The visible claim mark decides whether a press counts. It is hidden after a successful
    // claim, so pressing the same row again sends nothing.
    if (!mark || !mark->isVisible()) return;
    const int taskId = claimTask(row, button);
    // A subclass can call off the claim by returning a negative task id.
    if (taskId < 0) return;
    clubsim::transport::receiveTaskRewards::Request request;
    request.__set_ClientInfo(GlobalData::sharedGlobalData()->makeClientInfo());
    request.__set_UserId(GlobalData::sharedGlobalData()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_TaskId(taskId);
    sendBinaryRequestone(kClaimCode, &request, nullptr);
    showWebHint();
}

void RewardListPanel::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kClaimCode) return;
    hideWebHint();
    clubsim::transport::receiveTaskRewards::Response answer;
    if (!takeAnswer(response, answer)) return;
    // The subclass decides which results count as success; a refusal leaves the rewards, the row
    // and the gift map unchanged.
    if (!claimSucceeded(int(answer.Result))) {
        onClaimRefused(answer.Message);
        return;
    }
    GlobalData::sharedGlobalData()->insertRewardsToUserBase(answer.Rewards);
    if (engine::Node* row = rowOfTag(claimedRowTag())) {
        showMark(row, "btnshow", false);
        // Only the energy and online rows have a timer.
        if (auto* timer = seek<engine::Node>(row, "timer", Seek::Optional)) timer->setVisible(false);
        showMark(row, "yilingqu", true);
    } else {
        engine::log("gift claim: row %d is not built", claimedRowTag());
    }
    updateGiftMap();
    showGainsPopup(answer.Rewards);
}

}  // namespace tq

namespace tq {

// Works out the row of the current day. RewardIndex 3 with a waiting reward gives 3; once claimed,
// updateGiftMap stores 4 with CanReceive false, and 4 - 1 gives 3 again, so the day's row stays
// the same.
void DayRewardPanel::readDay() {
    const clubsim::transport::getTasks::structRewardInfo* gift = giftOf(taskId());
    if (!gift) {
        currentDayIndex = -1;
        return;
    }
    const int index = int(int8_t(gift->RewardIndex));
    currentDayIndex = gift->CanReceive ? index : index - 1;
}

// The rows must be bound to the list before any is added. Row 0 gets the highest place: of 5 rows
// it stands at 5 pitches and the last at 1, in an inner height of 6 pitches.
void DayRewardPanel::initRewardList() {
    bindRows();
    readDay();
    const std::vector<clubsim::structs::structRewardBrief>* briefs = giftRewardsOf(taskId());
    const int n = briefs ? int(briefs->size()) : 0;
    for (int k = 0; k < n; ++k) rows.add(JiLvinfo{0, kPitch * float(n - k), k, 0, 0});
    if (list) list->setInnerContainerSize(engine::Size(listWidth, kPitch * float(n + 1)));
    rows.update();
}

void DayRewardPanel::realcreateinfo(const JiLvinfo& pending) {
    // The sign-in panel reads the day again for each row; a panel that returns false here keeps
    // the value from initRewardList.
    if (readsDayPerRow()) readDay();
    std::vector<clubsim::structs::structRewardBrief>* briefs = giftRewardsOf(taskId());
    const int k = pending.index;
    if (!briefs || k < 0 || size_t(k) >= briefs->size() || !list) return;
    engine::Node* row = makeRow(kRowLayout);
    if (!row) return;
    const clubsim::transport::getTasks::structRewardInfo* gift = giftOf(taskId());
    const int g = currentDayIndex;
    // Marks are only ever hidden here, so the layout has to show them by default. With day index 3
    // and a waiting reward, rows 0 to 2 lose "btnshow", row 3 loses "yilingqu" and stays
    // claimable, and later rows lose both.
    if (g < 0 || k < g) {
        showMark(row, "btnshow", false);
    } else if (k == g) {
        if (gift && gift->CanReceive) {
            showMark(row, "yilingqu", false);
        } else {
            showMark(row, "btnshow", false);
        }
    } else {
        showMark(row, "btnshow", false);
        showMark(row, "yilingqu", false);
    }
    // Days are shown from 1, while k counts from 0.
    if (auto* label = seek<engine::ui::Text>(row, "level")) label->setString(textWith(1455, k + 1));
    fillStrip(row, (*briefs)[size_t(k)]);
    // rowOfTag looks a row up by this tag.
    row->setTag(k);
    row->setPosition(engine::Vec2(pending.x, pending.y));
    list->addChild(row);
}

// Each row claims the same task and the day is not sent; only the row still showing its claim mark
// gets this far.
int DayRewardPanel::claimTask(engine::Node*, engine::ui::Button*) {
    return taskId();
}

// Changes both fields together, as readDay relies on the pair: clearing CanReceive without raising
// RewardIndex would move the current day back one row.
void DayRewardPanel::updateGiftMap() {
    clubsim::transport::getTasks::structRewardInfo* gift = giftOf(taskId());
    if (!gift) return;
    gift->__set_CanReceive(false);
    gift->__set_RewardIndex(int8_t(int(int8_t(gift->RewardIndex)) + 1));
}

}  // namespace tq
