// The online-time rewards panel (MenuOnlineRewards.h). Layouts "res/uis/ccbLevelBonus.csb" and
// "res/uis/ctrls/CtrlOnlineBonusItem.csb".
#include "screens/rewards/MenuOnlineRewards.h"

#include "framework/Director.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getUserVals_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "receiveOnlineRewards_types.h"
#include "receiveTaskRewards_types.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

// Builds one row per configured online-time reward and lets the player claim the current one.
// Opening lays out the rows from the user values already held and also requests fresh ones; their
// answer replaces the shared values without rebuilding the rows. A reward's index serves as its
// row's tag, which is how the one-second step and the claim answer find the row to change. A
// successful claim marks its row, credits the rewards and fetches the user values again, so the
// countdown can move to the next row.
constexpr const char* kCountdownKey = "onlineRewardCountdown";

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

bool MenuOnlineRewards::onInit() {
    loadCSB(kLayout);
    if (auto* title = seek<engine::ui::Text>(getRootNode(), "bmTitle"))
        title->setString(QuorvelLib::TextManager::sharedTextManager()->getText(titleTextId()));
    list = seek<engine::ui::ScrollView>(getRootNode(), "lstBonus");
    focus.scrollView = list;
    focusBound = false;
    getuserval();
    initRewardList();
    return true;
}

void MenuOnlineRewards::getuserval() {
    clubsim::transport::getUserVals::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kUserValsCode, &request, nullptr);
}

void MenuOnlineRewards::initRewardList() {
    bindRows();
    const int n = int(data()->getGlobalVals().listOnlineRewards.size());
    // Layout y grows upwards, so the first reward gets the largest y: with three rewards the rows
    // sit at 3, 2 and 1 pitches. The inner container is n + 1 pitches high, which leaves one pitch
    // above the origin of the top row.
    for (int k = 0; k < n; ++k) rows.add(JiLvinfo{0, kPitch * float(n - k), k, 0, 0});
    if (list) list->setInnerContainerSize(engine::Size(listWidth, kPitch * float(n + 1)));
    rows.update();
}

void MenuOnlineRewards::realcreateinfo(const JiLvinfo& pending) {
    auto& series = data()->getGlobalVals().listOnlineRewards;
    const int k = pending.index;
    // The index is checked against the series again here, because the entry holds just a number
    // and the series is read afresh when the row is made.
    if (k < 0 || size_t(k) >= series.size() || !list) return;
    const auto& values = data()->getUserValues();
    // The index is read as a signed byte, so 255 would become -1 and no row would count as claimed
    // or current. scheduleUpdatePreSecond and claimedRowTag convert it the same way; the three
    // must agree, or marks land on the wrong row.
    const int current = int(int8_t(values.OnlineRewardIndex));
    const int remaining = secondsUntil(values.OnlineRewardCanRecieveTime, data()->getCurServerTime());
    engine::Node* row = makeRow(kTimedRowLayout);
    if (!row) return;
    auto* timer = seek<engine::ui::Text>(row, "timer");
    // Each branch hides two of the three marks and leaves the third as the layout has it. With
    // current = 2, rows 0 and 1 keep "yilingqu", row 2 keeps "btnshow" or "timer" depending on the
    // time left, and rows from 3 on keep "timer".
    if (k < current) {
        showMark(row, "btnshow", false);
        showMark(row, "timer", false);
    } else if (k == current && remaining < 1) {
        showMark(row, "yilingqu", false);
        showMark(row, "timer", false);
    } else {
        showMark(row, "yilingqu", false);
        showMark(row, "btnshow", false);
        // The current row counts down what is left, while a later row shows its whole duration,
        // since its own wait has not begun.
        const int seconds = k == current ? remaining : series[size_t(k)].onlineDuration;
        if (timer) timer->setString(QuorvelLib::timeStamp2RemineTime(seconds));
    }
    if (auto* label = seek<engine::ui::Text>(row, "level")) label->setString(textWith(1445, k + 1));
    fillStrip(row, series[size_t(k)].onlineRewardBrief);
    // The tag is the zero-based index that rowOfTag is later asked for, although the label above
    // shows k + 1.
    row->setTag(k);
    row->setPosition(engine::Vec2(pending.x, pending.y));
    list->addChild(row);
}

void MenuOnlineRewards::onEnterExt() {
    RewardListPanel::onEnterExt();
    // The callback captures this, so onExitExt has to remove it under the same key.
    schedule([this](float dt) { scheduleUpdatePreSecond(dt); }, 1.0f, kCountdownKey);
}

void MenuOnlineRewards::onExitExt() {
    unschedule(kCountdownKey);
    RewardListPanel::onExitExt();
}

void MenuOnlineRewards::scheduleUpdatePreSecond(float) {
    const auto& values = data()->getUserValues();
    // Without a positive claim time there is nothing to count, and the marks stay as they are.
    if (values.OnlineRewardCanRecieveTime <= 0) return;
    engine::Node* row = rowOfTag(int(int8_t(values.OnlineRewardIndex)));
    if (!row) return;
    const int remaining = secondsUntil(values.OnlineRewardCanRecieveTime, data()->getCurServerTime());
    if (remaining < 1) {
        showMark(row, "timer", false);
        showMark(row, "yilingqu", false);
        showMark(row, "btnshow", true);
    } else if (auto* timer = seek<engine::ui::Text>(row, "timer"); timer && timer->isVisible()) {
        timer->setString(QuorvelLib::timeStamp2RemineTime(remaining));
    }
}

// The request names the user but no reward, so the row and button passed in play no part in what
// is claimed.
int MenuOnlineRewards::claimTask(engine::Node*, engine::ui::Button*) {
    clubsim::transport::receiveOnlineRewards::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kOnlineClaimCode, &request, nullptr);
    showWebHint();
    return -1;
}

int MenuOnlineRewards::claimedRowTag() const {
    return int(int8_t(data()->getUserValues().OnlineRewardIndex));
}

void MenuOnlineRewards::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kUserValsCode: {
            clubsim::transport::getUserVals::Response answer;
            if (!takeAnswer(response, answer)) return;
            data()->setUserbase(answer.UserBase);
            data()->setUserValues(answer.UserVals);
            break;
        }
        case kOnlineClaimCode: {
            hideWebHint();
            // The answer has the task claim's wire form.
            clubsim::transport::receiveTaskRewards::Response answer;
            if (!takeAnswer(response, answer)) return;
            // A non-zero Result that takeAnswer let through grants nothing; the values are fetched
            // again so that the countdown follows the server's state.
            if (answer.Result != 0) {
                showAutoReleseMsgBox(QuorvelLib::TextManager::sharedTextManager()->getText(311),
                                     RiseUpMsgType_Text);
                getuserval();
                return;
            }
            data()->insertRewardsToUserBase(answer.Rewards);
            // This relies on the held index still naming the reward just claimed, so the row is
            // marked before getuserval asks for values that may move the index on.
            if (engine::Node* row = rowOfTag(claimedRowTag())) {
                showMark(row, "btnshow", false);
                showMark(row, "timer", false);
                showMark(row, "yilingqu", true);
            }
            showGainsPopup(answer.Rewards);
            getuserval();
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
