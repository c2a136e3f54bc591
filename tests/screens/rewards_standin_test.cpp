// The gift screens against the stand-in game server in-process, on its clock: a new club is
// offered the sign-in panel by the main menu on its first day and again on the next, claims each
// day's gift by remote and finds it taken after a server restart; the daily energy gifts inside
// and outside their windows; the level gifts, camp rewards, online rewards and the quiz answered
// by the server's own rules.
#include <gtest/gtest.h>

#include <string>

#include "answerWinningQuestions_types.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "getWinningQuestions_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "receiveCampRewards_types.h"
#include "receiveOnlineRewards_types.h"
#include "receiveTaskRewards_types.h"
#include "screens/hub/MenuMain.h"
#include "screens/rewards/MenuDailyEnergy.h"
#include "screens/rewards/MenuRewards.h"
#include "screens/rewards/MenuSigninReward.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"

namespace {

using testsupport::Key;
namespace ts = clubsim::transport;

class RewardsStandInTest : public storytest::StandInStoryTest {
protected:
    // The gifts and their rewards as the login chain stores them.
    void loadGifts() {
        ts::getTasks::Request tasks;
        tasks.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        store().setGifts(serve<93>(tasks).Tasks);
        ts::getTaskRewards::Request rewards;
        rewards.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        const auto lists = serve<94>(rewards).AllTasksRewardsList;
        store().setGiftRewards(tq::GlobalData::GiftRewards_t(lists.begin(), lists.end()));
    }

    template <int Code>
    Thriftserialize::ResponseFor<Code> ask(tq::RequestFor<Code> request = {}) {
        request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        return serve<Code>(request);
    }

    // Every screen above the harness's base closed.
    void closeAll() {
        while (QuorvelLib::Director::s_sceneStack.size() > 1) QuorvelLib::Director::popScene();
        untilRunning(top());
    }

    // The hub as the login chain leaves it, its user values in; null when it did not open.
    tq::MenuMain* openHub() {
        loadUserGameData();
        loadGifts();
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return nullptr;
        return dynamic_cast<tq::MenuMain*>(top());
    }

    // The rewards hub's daily energy panel, by remote from the hub.
    tq::MenuDailyEnergy* openEnergyPanel() {
        tq::MenuMain* hub = openHub();
        if (!hub) return nullptr;
        untilRunning(hub);
        settle();
        hub->getKeyControl().setkeybyname("btnjiangli");
        press(Key::Enter);
        settle();
        untilRunning(top());
        auto* rewards = dynamic_cast<tq::MenuRewards*>(top());
        if (!rewards) return nullptr;
        rewards->getGridFocus().setkeybyname(std::to_string(tq::MenuRewards::GiftEnergy));
        frame();
        press(Key::Enter);
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuDailyEnergy*>(top());
    }
};

// A new club's first day: the hub offers the sign-in panel by itself, day 1 claimable; claimed by
// remote, the next server day (after a restart) the hub offers day 2, and so on.
TEST_F(RewardsStandInTest, TheHubOffersTheSignInOnTheClubsFirstDayAndAgainTheNextDay) {
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("signin-player")));
    const auto lists = ask<94>().AllTasksRewardsList;
    ASSERT_GE(lists.at(2).size(), 2u);
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE(day);
        if (day == 1) {
            // The next server day, on a restarted server.
            closeAll();
            setServerTime(serverMoment(1, 9, 30));
            startWorld();
        }
        const int coins = loadUserGameData().UserBaseInfo.SoftMoney;
        tq::MenuMain* hub = openHub();
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuSigninReward*>(top()) != nullptr; }));
        auto* panel = dynamic_cast<tq::MenuSigninReward*>(top());
        untilRunning(panel);
        settle();
        frame();
        // Today's row has the claim mark and the focus; the days before are taken.
        EXPECT_EQ(panel->getCurrentDayIndex(), day);
        engine::Node* today = panel->getList()->getChildByTag(day);
        ASSERT_NE(today, nullptr);
        EXPECT_TRUE(drawLog().seen(find("btnshow", today)));
        EXPECT_EQ(focusedNode(), find("btnGetBonus", today));
        if (day > 0) EXPECT_TRUE(drawLog().seen(find("yilingqu", panel->getList()->getChildByTag(0))));
        picture(day == 0 ? "rewards-standin-signin-day1" : "rewards-standin-signin-day2");

        press(Key::Enter);
        settle();
        untilRunning(top());
        ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the gains";
        const int dayCoins = lists.at(2)[size_t(day)].SoftMoney;
        EXPECT_EQ(user().SoftMoney, coins + dayCoins);
        EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + dayCoins) << "the server credited it";
        wait(3.0);
        press(Key::Back);
        untilRunning(panel);
        press(Key::Back);
        untilRunning(hub);
        settle();
        frame();
        EXPECT_EQ(top(), hub) << "the sign-in is offered once";
        EXPECT_EQ(int(store().getGifts()[2].RewardIndex), day + 1) << "the day moved on";
    }

    // After a restart the server still has day 2 taken; a second claim that day is refused.
    startWorld();
    auto tasks = ask<93>().Tasks;
    ASSERT_EQ(tasks.count(2), 1u);
    EXPECT_FALSE(tasks.at(2).CanReceive);
    EXPECT_EQ(int(tasks.at(2).RewardIndex), 2);
    ts::receiveTaskRewards::Request again;
    again.__set_TaskId(2);
    EXPECT_LT(int(ask<95>(again).Result), 0);
    // Day 3 comes with the next midnight.
    setServerTime(serverMoment(2, 0, 0));
    tasks = ask<93>().Tasks;
    EXPECT_TRUE(tasks.at(2).CanReceive);
    EXPECT_EQ(int(tasks.at(2).RewardIndex), 2);
}

// The daily energy gifts: inside the noon window its row is claimable by remote, the night row
// shows its window's times; outside every window no row can be claimed; the night window opens
// the night row. The claims outlive a restart.
TEST_F(RewardsStandInTest, TheEnergyPanelOffersEachGiftInsideItsWindowOnly) {
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("energy-player")));
    takeTodaysSignIn();
    setServerTime(serverMoment(0, 12, 30));
    tq::MenuDailyEnergy* panel = openEnergyPanel();
    ASSERT_NE(panel, nullptr);
    engine::Node* noon = panel->getList()->getChildByTag(tq::MenuDailyEnergy::kNoonTask);
    engine::Node* night = panel->getList()->getChildByTag(tq::MenuDailyEnergy::kNightTask);
    ASSERT_NE(noon, nullptr);
    ASSERT_NE(night, nullptr);
    EXPECT_TRUE(drawLog().seen(find("btnshow", noon)));
    EXPECT_TRUE(drawLog().seen(find("timer", night)));
    EXPECT_EQ(textOf("timer", night), "18:00\n~\n20:00");
    EXPECT_EQ(focusedNode(), find("btnGetBonus", noon));
    picture("rewards-standin-energy-noon");
    const int energy = loadUserGameData().UserBaseInfo.Energy;
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the gains";
    EXPECT_EQ(loadUserGameData().UserBaseInfo.Energy, energy + 30) << "the server credited it";
    wait(3.0);
    press(Key::Back);
    untilRunning(panel);
    EXPECT_TRUE(shown("yilingqu", noon));

    // 15:00, after a restart: the noon gift taken, the night one still to wait for; the remote's
    // claim on it sends nothing.
    closeAll();
    setServerTime(serverMoment(0, 15, 0));
    startWorld();
    panel = openEnergyPanel();
    ASSERT_NE(panel, nullptr);
    noon = panel->getList()->getChildByTag(tq::MenuDailyEnergy::kNoonTask);
    night = panel->getList()->getChildByTag(tq::MenuDailyEnergy::kNightTask);
    EXPECT_TRUE(drawLog().seen(find("yilingqu", noon)));
    EXPECT_FALSE(shown("btnshow", night));
    EXPECT_TRUE(drawLog().seen(find("timer", night)));
    const size_t claims = server().count(95);
    press(Key::Down);
    EXPECT_EQ(focusedNode(), find("btnGetBonus", night));
    press(Key::Enter);
    settle();
    EXPECT_EQ(server().count(95), claims) << "outside its window";
    picture("rewards-standin-energy-afternoon");
    ts::receiveTaskRewards::Request early;
    early.__set_TaskId(tq::MenuDailyEnergy::kNightTask);
    EXPECT_EQ(int(ask<95>(early).Result), -2) << "the server refuses it too";

    // 18:30: the night window is open.
    closeAll();
    setServerTime(serverMoment(0, 18, 30));
    panel = openEnergyPanel();
    ASSERT_NE(panel, nullptr);
    night = panel->getList()->getChildByTag(tq::MenuDailyEnergy::kNightTask);
    EXPECT_TRUE(drawLog().seen(find("btnshow", night)));
}

TEST_F(RewardsStandInTest, LevelGiftsCampAndOnlineRewardsFollowTheServersRules) {
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("gift-player")));
    const int level = loadUserGameData().UserBaseInfo.Level;
    ASSERT_LT(level, 5);
    // A level gift above the level: not waiting, and refused with Result 1.
    const auto tasks = ask<93>().Tasks;
    ASSERT_EQ(tasks.count(267), 1u);
    EXPECT_EQ(int(tasks.at(267).RewardIndex), 5);
    EXPECT_FALSE(tasks.at(267).CanReceive);
    ts::receiveTaskRewards::Request levelGift;
    levelGift.__set_TaskId(267);
    EXPECT_EQ(int(ask<95>(levelGift).Result), 1);

    // The camp rewards once.
    const int coins = loadUserGameData().UserBaseInfo.SoftMoney;
    const auto camp = ask<170>();
    EXPECT_EQ(int(camp.Result), 0);
    ASSERT_EQ(camp.RewardsList.size(), 2u);
    EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + 500);
    EXPECT_LT(int(ask<170>().Result), 0);

    // The first online reward is due its online time after the first look, and not before.
    const auto series = fetchGlobalVals().GlobalVals.listOnlineRewards;
    ASSERT_FALSE(series.empty());
    const auto values = ask<127>().UserVals;
    EXPECT_EQ(int(values.OnlineRewardIndex), 0);
    EXPECT_EQ(values.OnlineRewardCanRecieveTime, int(kStartTime) + series[0].onlineDuration);
    EXPECT_EQ(int(ask<99>().Result), 1);
    EXPECT_EQ(ask<127>().UserVals.OnlineRewardCanRecieveTime, values.OnlineRewardCanRecieveTime)
        << "the time runs from the first look";
}

TEST_F(RewardsStandInTest, TheQuizIsJudgedAndPaidOnceAQuestion) {
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("quiz-player")));
    const auto config = fetchGlobalVals().GlobalVals;
    const int once = config.waRewardOnce.HardMoney;
    const int all = config.waRewardAll.HardMoney;
    ASSERT_GT(once, 0);
    auto sheet = ask<154>().Sheet;
    ASSERT_FALSE(sheet.QuestionList.empty());
    for (const auto& question : sheet.QuestionList)
        for (const auto& entry : question.AnswerMap) EXPECT_FALSE(entry.second.isCorrect) << "kept back";

    const int diamonds = loadUserGameData().UserBaseInfo.HardMoney;
    int paid = 0;
    for (size_t i = 0; i < sheet.QuestionList.size(); ++i) {
        SCOPED_TRACE(i);
        ts::answerWinningQuestions::Request answer;
        answer.__set_sheetId(sheet.sheetId);
        answer.__set_questionId(sheet.QuestionList[i].questionId);
        // The first answer is a time-out; the others try each key until one is right.
        answer.__set_answerId(i == 0 ? int8_t(-1) : int8_t(1));
        const auto verdict = ask<155>(answer);
        EXPECT_EQ(int(verdict.Result), 0);
        if (i == 0) EXPECT_FALSE(verdict.isCorrect);
        paid += verdict.QuestionReward.HardMoney + verdict.SheetReward.HardMoney;
        EXPECT_EQ(verdict.QuestionReward.HardMoney, verdict.isCorrect ? once : 0);
        EXPECT_EQ(verdict.SheetReward.HardMoney, 0) << "not every answer was right";
        EXPECT_LT(int(ask<155>(answer).Result), 0) << "answered once";
    }
    EXPECT_EQ(loadUserGameData().UserBaseInfo.HardMoney, diamonds + paid);
    sheet = ask<154>().Sheet;
    EXPECT_TRUE(sheet.QuestionList.front().isAnswered);
    EXPECT_TRUE(sheet.QuestionList.back().AnswerMap[1].selected);

    // Another club answers the world's sheet entirely right: the last answer pays the bonus.
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("quiz-expert")));
    const int rightKeys[] = {1, 3, 2, 3, 1};  // world/answers/getWinningQuestions.json
    ASSERT_EQ(sheet.QuestionList.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ts::answerWinningQuestions::Request answer;
        answer.__set_sheetId(sheet.sheetId);
        answer.__set_questionId(sheet.QuestionList[i].questionId);
        answer.__set_answerId(int8_t(rightKeys[i]));
        const auto verdict = ask<155>(answer);
        EXPECT_TRUE(verdict.isCorrect);
        EXPECT_EQ(verdict.SheetReward.HardMoney, i == 4 ? all : 0);
    }
}

}  // namespace
