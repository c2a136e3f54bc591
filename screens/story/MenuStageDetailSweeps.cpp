// The sweeps of the stage detail (MenuStageDetail.h): one sweep or up to ten of a three-star
// stage, counted per day against the VIP level's allowance, and the reset of the day's count for
// diamonds; the result goes to MenuWipeOutResult.
#include <algorithm>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/ui/Button.h"
#include "refreshWipeOutCount_types.h"
#include "screens/story/MenuRefreshClubCount.h"
#include "screens/story/MenuStageDetail.h"
#include "screens/story/MenuWipeOutResult.h"
#include "screens/story/StoryRules.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "wipeOut_types.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

// Both sweep buttons pass the same gates (no spending request on its way, three stars, energy, the
// day's sweeps, the stage's attempts) and end in sendWipeOut, while a used-up allowance leads to
// the diamond reset dialog instead. spendingCode marks the request in flight, and the count asked
// for waits in the screen's int table until answerWipeOut books it. The reset runs from
// confirmRefreshWipeOutCount through SolveConfirmDialogResult to answerResetWipeOut, which redraws
// the count.
GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

int sweepsUsed() {
    return data()->getUserValues().WipeOutCount;
}

// The stage's stars allow sweeps; otherwise the notice says so.
bool sweepable() {
    clubsim::structs::clubInfo* stage = story::currentStage();
    // A missing stage falls through to the same notice as a stage with fewer than three stars.
    if (stage && stage->Stars > 2) return true;
    ConfirmDialog::confirm("", text(1515), 40, nullptr, 0, 0);
    return false;
}

void pushRefreshClubCount() {
    auto* refresh = new MenuRefreshClubCount();
    // The screen is autoreleased and pushed once both steps succeed; if either fails, nothing else
    // has taken it over and it is deleted here.
    if (refresh->setInitParams() && refresh->initChecked()) {
        refresh->autorelease();
        QuorvelLib::Director::pushScene(refresh);
    } else {
        delete static_cast<engine::Ref*>(refresh);
    }
}

}  // namespace

int MenuStageDetail::energyCount() const {
    // The cost is read as a signed byte, and a cost below 1 skips the division, so zero never
    // becomes a divisor. With 25 energy and a cost of 6 the whole-number division gives 4.
    const int need = int8_t(data()->getClubBase().EnergyNeed);
    return need >= 1 ? data()->getUserbase().Energy / need : kUnlimitedEnergyCount;
}

// With 13 of 20 sweeps used, 2 of 5 attempts done and energy for 4 matches, the terms are 7, 10, 3
// and 4, so the result is 3. Nothing clamps it at zero; onWipeOut10 tests energy, sweeps and
// attempts beforehand so that the count it sends is at least 1.
int MenuStageDetail::tenSweepCount() const {
    const clubsim::structs::ClubBase& base = data()->getClubBase();
    return std::min({story::sweepAllowance() - sweepsUsed(), 10,
                     story::dailyLimitOf(base) - story::dailyCountOf(base), energyCount()});
}

// The order of the checks decides what the player is told when several limits are reached at once:
// energy first, then the day's sweeps, then the stage's attempts.
void MenuStageDetail::onWipeOut(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    if (spending() || !sweepable()) return;
    const clubsim::structs::ClubBase& base = data()->getClubBase();
    if (!checkIsEnergyEnough(int8_t(base.EnergyNeed), true)) return;
    if (sweepsUsed() >= story::sweepAllowance()) {
        confirmRefreshWipeOutCount();
        return;
    }
    if (story::dailyCountOf(base) >= story::dailyLimitOf(base)) {
        pushRefreshClubCount();
        return;
    }
    sendWipeOut(1);
}

void MenuStageDetail::onWipeOut10(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    if (spending() || !sweepable()) return;
    // The count is 0 when the energy can't pay for one match, such as 5 energy at a cost of 6. A
    // free stage gets past this through its large fixed count.
    if (energyCount() < 1) {
        showAutoReleseMsgBox(text(164), RiseUpMsgType_Energy);
        return;
    }
    if (sweepsUsed() >= story::sweepAllowance()) {
        confirmRefreshWipeOutCount();
        return;
    }
    const clubsim::structs::ClubBase& base = data()->getClubBase();
    if (story::dailyCountOf(base) >= story::dailyLimitOf(base)) {
        pushRefreshClubCount();
        return;
    }
    sendWipeOut(tenSweepCount());
}

void MenuStageDetail::sendWipeOut(int count) {
    GlobalData* store = data();
    clubsim::structs::clubInfo* stage = story::currentStage();
    // Leaves before spendingCode is set, so a press without a stage doesn't lock the buttons.
    if (!stage) return;
    clubsim::transport::wipeOut::Request request;
    request.__set_ClientInfo(store->makeClientInfo());
    // Reads the id back from the client info, which therefore has to be set first.
    request.__set_UserId(request.ClientInfo.UserId);
    request.__set_TeamId1(stage->Id);
    request.__set_MatchMode(store->getCurGameMode());
    request.__set_MatchCount(int16_t(count));
    sendBinaryRequestone(kWipeOutCode, &request, nullptr);
    getIntTable()[kMatchCountKey] = count;
    showWebHint();
    spendingCode = kWipeOutCode;
}

void MenuStageDetail::onFullWipeOutCount(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    confirmRefreshWipeOutCount();
}

void MenuStageDetail::confirmRefreshWipeOutCount() {
    const int used = sweepsUsed();
    const int allowance = story::sweepAllowance();
    std::string message;
    // With 7 of 10 sweeps used the message gives the price and the 3 sweeps still left; at 10 of
    // 10 it opens with text 1456 and drops the line about sweeps left.
    if (used >= allowance) message += text(1456);
    message += "\n" + textWith(1457, data()->getGlobalVals().RefreshWipeOutCountCost);
    if (used < allowance) message += "\n" + textWith(1458, allowance - used);
    message += "\n" + text(1459);
    ConfirmDialog::confirm(text(110), message, 0, 90, 100, this, 0, 0);
}

void MenuStageDetail::SolveConfirmDialogResult(int dialogId, int buttonCode, int param) {
    if (dialogId != 0 || buttonCode != 90) {
        MenuCommon::SolveConfirmDialogResult(dialogId, buttonCode, param);
        return;
    }
    // The pop comes before both checks, so it happens even when a request is on its way or the
    // diamonds fall short.
    QuorvelLib::Director::popScene();
    // onFullWipeOutCount opens the dialog without testing spending(), so this test is what keeps a
    // reset from overlapping another spending request.
    if (spending()) return;
    GlobalData* store = data();
    if (!checkIsDiamondEnough(store->getGlobalVals().RefreshWipeOutCountCost, true)) return;
    clubsim::transport::refreshWipeOutCount::Request request;
    request.__set_ClientInfo(store->makeClientInfo());
    request.__set_UserId(request.ClientInfo.UserId);
    showWebHint();
    sendBinaryRequestone(kResetWipeOutCode, &request, nullptr);
    spendingCode = kResetWipeOutCode;
}

void MenuStageDetail::answerWipeOut(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::wipeOut::Response answer;
    // A refused answer ends here, with rewards and counters untouched.
    if (!takeAnswer(response, answer)) return;
    GlobalData* store = data();
    clubsim::structs::structRewards sum = store->combineRewards(answer.RewardsList);
    store->insertRewardsToUserBase(sum);
    // The count asked for goes to both counters, whatever the number of bundles.
    const int count = getIntTable()[kMatchCountKey];
    auto& values = store->getUserValues();
    values.__set_WipeOutCount(int16_t(values.WipeOutCount + count));
    auto& base = store->getClubBase();
    base.__set_DailyCount(int8_t(int8_t(base.DailyCount) + count));

    const clubsim::structs::Userbase& now = store->getUserbase();
    auto* result = new MenuWipeOutResult();
    if (result->setInitParams()) {
        // The result screen gets its data before initChecked, so its set-up can already use it.
        result->setRewardsList(answer.RewardsList);
        // Has to run before setUserbase below: now refers to the stored record, which would by
        // then hold the answer's level and experience.
        result->setGotExp(store->getDeltaExp(answer.UserBase.Level, answer.UserBase.Exp, now.Level, now.Exp));
        if (result->initChecked()) {
            result->autorelease();
            QuorvelLib::Director::pushScene(result);
        } else {
            delete static_cast<engine::Ref*>(result);
        }
    } else {
        delete static_cast<engine::Ref*>(result);
    }
    // The stored record is kept as the old one before the answer's replaces it; in the other order
    // the previous values would be lost. Both calls run even if the result screen could not be
    // opened.
    store->setOldUserbase(store->getUserbase());
    store->setUserbase(answer.UserBase);
}

void MenuStageDetail::answerResetWipeOut(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::refreshWipeOutCount::Response answer;
    Thriftserialize::deserializeResponse(&answer, response->getResponseBody());
    const int result = int8_t(answer.Result);
    // Zero and positive results count as success; a negative one shows the message and leaves
    // diamonds and sweep count as they were.
    if (result < 0) {
        confirmWebResponceFail(answer.Message, result, &answer);
        return;
    }
    GlobalData* store = data();
    auto& user = store->getUserbase();
    // The price is taken off the local balance here, using the same global value that the dialog
    // showed and the diamond check tested.
    user.__set_HardMoney(balanceAfter(user.HardMoney, store->getGlobalVals().RefreshWipeOutCountCost));
    store->getUserValues().__set_WipeOutCount(0);
    updateWipeOutCount();
}

void MenuStageDetail::updateWipeOutCount() {
    engine::Node* root = getRootNode();
    story::setLabel(root, "wipeOutCount",
                    QuorvelLib::string_format("%d/%d", sweepsUsed(), story::sweepAllowance()));
    const int count = tenSweepCount();
    if (auto* ten = seek<engine::ui::Button>(root, "btnWipeOut10")) {
        // At a count of 1 the button would do no more than the single sweep, so it shows from 2
        // upwards.
        ten->setVisible(count > 1);
        ten->setTitleText(textWith(1516, count));
    }
}

}  // namespace tq
