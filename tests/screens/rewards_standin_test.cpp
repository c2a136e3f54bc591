// The gift screens against the stand-in game server in-process: a club whose sign-in waits is
// offered the panel by the main menu, claims today's gift by remote, and finds it taken on the
// rewards hub and after a server restart; the level gifts, camp rewards, online rewards and the
// quiz answered by the server's own rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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
    // A world of its own whose daily sign-in waits on its third day.
    void signInWaits() {
        worldDir_ = roots().base() + "/world";
        ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + worldDir_ + "'").c_str()), 0);
        const std::string path = worldDir_ + "/answers/getTasks.json";
        std::string tasks = testsupport::TempRoots::readFile(path);
        const std::string taken = "\"2\": {\"RewardIndex\": 1, \"CanReceive\": false}";
        const size_t at = tasks.find(taken);
        ASSERT_NE(at, std::string::npos);
        tasks.replace(at, taken.size(), "\"2\": {\"RewardIndex\": 2, \"CanReceive\": true}");
        std::ofstream(path) << tasks;
        startWorld();
    }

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
};

TEST_F(RewardsStandInTest, TheWaitingSignInIsOfferedClaimedByRemoteAndStaysTaken) {
    ASSERT_NO_FATAL_FAILURE(signInWaits());
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("signin-player")));
    loadUserGameData();
    loadGifts();
    const int coins = user().SoftMoney;

    // The main menu offers the panel by itself, the focus on today's row (day 3).
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    auto* hub = dynamic_cast<tq::MenuMain*>(top());
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuSigninReward*>(top()) != nullptr; }));
    auto* panel = dynamic_cast<tq::MenuSigninReward*>(top());
    untilRunning(panel);
    settle();
    frame();
    EXPECT_EQ(panel->getCurrentDayIndex(), 2);
    EXPECT_EQ(focusName(), "");
    EXPECT_TRUE(drawLog().seen(find("btnshow", panel->getList()->getChildByTag(2))));
    picture("rewards-standin-signin");

    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the gains";
    EXPECT_EQ(loadUserGameData().UserBaseInfo.HardMoney, user().HardMoney) << "the server credited it";
    EXPECT_EQ(user().SoftMoney, coins) << "day 3 gives diamonds, not coins";
    wait(3.0);
    press(Key::Back);
    untilRunning(panel);
    press(Key::Back);
    untilRunning(hub);
    settle();

    // The rewards hub shows the sign-in gift taken.
    hub->getKeyControl().setkeybyname("btnjiangli");
    press(Key::Enter);
    settle();
    untilRunning(top());
    auto* rewards = dynamic_cast<tq::MenuRewards*>(top());
    ASSERT_NE(rewards, nullptr);
    engine::Node* signIn = find("Grid")->getChildByTag(tq::MenuRewards::GiftSignin);
    ASSERT_NE(signIn, nullptr);
    EXPECT_FALSE(shown("badge", signIn));
    EXPECT_EQ(int(store().getGifts()[2].RewardIndex), 3) << "the day moved on";
    press(Key::Back);
    press(Key::Back);

    // After a restart the server still has it taken; a second claim is refused.
    startWorld();
    const auto tasks = ask<93>().Tasks;
    ASSERT_EQ(tasks.count(2), 1u);
    EXPECT_FALSE(tasks.at(2).CanReceive);
    EXPECT_EQ(int(tasks.at(2).RewardIndex), 3);
    ts::receiveTaskRewards::Request again;
    again.__set_TaskId(2);
    EXPECT_LT(int(ask<95>(again).Result), 0);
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
