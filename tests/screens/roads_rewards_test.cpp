// The rewards road, by remote from a new club at each of the four hours and again the next day
// after a server restart: the sign-in the hub offers by itself, the daily energy gift, the quests
// counted and claimed from the hub's task button, a quiz answer, the first online reward and the
// world's mail. Legs on the clock: the sign-in, the energy gift (only 18:40 lies inside a window),
// the daily quests and the quiz (both start again at midnight) and the online reward (its wait
// runs over midnight at 23:59); the mail depends on no hour and is read again on the second day.
// The achievements, which no clock touches, are claimed by the world's achiever at one hour.
#include <gtest/gtest.h>

#include "calcMatch_types.h"
#include "game/AchievementManager.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "getAchievementReward_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/rewards/MenuAchievement.h"
#include "screens/rewards/MenuDailyEnergy.h"
#include "screens/rewards/MenuKnowledgeChallenge.h"
#include "screens/rewards/MenuNoticeCenter.h"
#include "screens/rewards/MenuOnlineRewards.h"
#include "screens/rewards/MenuQuestion.h"
#include "screens/rewards/MenuRewards.h"
#include "screens/rewards/MenuSigninReward.h"
#include "screens/rewards/MenuTasks.h"
#include "tests/screens/RoadFixture.h"
#include "ui/MenuFragResult.h"
#include "ui/NotificationScene.h"

namespace {

using namespace roadtest;
namespace ts = clubsim::transport;

class RewardsRoadTest : public RoadTest {
protected:
    // The gains screen a claim brings, closed by Back: the screen under it running again.
    void closeTheGains(QuorvelLib::Scene* under) {
        ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the gains";
        wait(3.0);
        press(Key::Back);
        untilRunning(under);
        settle();
        frame();
    }

    // The sign-in panel the hub offers by itself, today's row claimed by remote.
    void signInLeg(int day) {
        const int coins = loadUserGameData().UserBaseInfo.SoftMoney;
        const auto days = ask<94>().AllTasksRewardsList.at(2);
        loadGifts();
        ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
        ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuSigninReward*>(top()) != nullptr; }))
            << "the hub offers the sign-in";
        auto* panel = dynamic_cast<tq::MenuSigninReward*>(top());
        untilRunning(panel);
        settle();
        frame();
        EXPECT_EQ(panel->getCurrentDayIndex(), day);
        engine::Node* today = panel->getList()->getChildByTag(day);
        ASSERT_NE(today, nullptr);
        EXPECT_TRUE(seen(find("btnshow", today)));
        ASSERT_EQ(focusedNode(), find("btnGetBonus", today));
        press(Key::Enter);
        settle();
        untilRunning(top());
        ASSERT_NO_FATAL_FAILURE(closeTheGains(panel));
        EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + days.at(size_t(day)).SoftMoney);
        closeAll();
    }

    // The daily energy panel from the hub's gifts: the night gift claimed inside its window, no
    // row claimable outside every window (the remote's claim sends nothing).
    void energyLeg() {
        auto* rewards = dynamic_cast<tq::MenuRewards*>(pressOnTheHub("btnjiangli"));
        ASSERT_NE(rewards, nullptr);
        rewards->getGridFocus().setkeybyname(std::to_string(tq::MenuRewards::GiftEnergy));
        frame();
        press(Key::Enter);
        untilRunning(top());
        settle();
        frame();
        auto* panel = dynamic_cast<tq::MenuDailyEnergy*>(top());
        ASSERT_NE(panel, nullptr);
        engine::Node* noon = panel->getList()->getChildByTag(tq::MenuDailyEnergy::kNoonTask);
        engine::Node* night = panel->getList()->getChildByTag(tq::MenuDailyEnergy::kNightTask);
        ASSERT_NE(noon, nullptr);
        ASSERT_NE(night, nullptr);
        EXPECT_FALSE(shown("btnshow", noon)) << "the noon window is never open at a road's hour";
        EXPECT_EQ(shown("btnshow", night), evening());
        for (int i = 0; i < 2 && focusedNode() != find("btnGetBonus", night); ++i) press(Key::Down);
        ASSERT_EQ(focusedNode(), find("btnGetBonus", night));
        const int energy = loadUserGameData().UserBaseInfo.Energy;
        const size_t claims = server().count(95);
        press(Key::Enter);
        settle();
        untilRunning(top());
        if (evening()) {
            ASSERT_NO_FATAL_FAILURE(closeTheGains(panel));
            EXPECT_GT(loadUserGameData().UserBaseInfo.Energy, energy) << "the server credited it";
            EXPECT_TRUE(seen(find("yilingqu", night)));
        } else {
            EXPECT_EQ(server().count(95), claims) << "outside its window";
            EXPECT_EQ(loadUserGameData().UserBaseInfo.Energy, energy);
        }
        closeAll();
    }

    // A story stage won with three stars (straight to the server: the story road is another
    // test's), then the hub's task button: the first win's quest claimed by remote.
    void questLeg() {
        ASSERT_NO_FATAL_FAILURE(loadChapters());
        ASSERT_EQ(int(winTheFirstStage().Result), 0);
        loadUserGameData();

        tq::MenuMain* hub = openHub();
        ASSERT_NE(hub, nullptr);
        EXPECT_TRUE(seen("taskCount") || seen("newTasks")) << "the hub's task button tells of the quests";
        hub->getKeyControl().setkeybyname("btnTask");
        press(Key::Enter);
        settle();
        untilRunning(top());
        auto* tasks = dynamic_cast<tq::MenuTasks*>(top());
        ASSERT_NE(tasks, nullptr);
        frame();
        engine::Node* firstWin = questRow(1);
        ASSERT_NE(firstWin, nullptr);
        EXPECT_EQ(textOf("percent", firstWin), "1/1");
        press(Key::Right);
        for (int i = 0; i < 4 && focusedNode() != firstWin->getChildByName("btnGetBonus"); ++i) press(Key::Down);
        ASSERT_EQ(focusedNode(), firstWin->getChildByName("btnGetBonus"));
        const int coins = loadUserGameData().UserBaseInfo.SoftMoney;
        press(Key::Enter);
        settle();
        untilRunning(top());
        ASSERT_NO_FATAL_FAILURE(closeTheGains(tasks));
        EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + 200) << "the server credited it";
        closeAll();

        // The hub counts what is left to claim: the three-star win's quest.
        ASSERT_NE(openHub(), nullptr);
        EXPECT_FALSE(shown("newTasks")) << "every new quest was viewed";
        EXPECT_EQ(dotText("taskCount"), "1");
        EXPECT_TRUE(seen("taskCount"));
        closeAll();
    }

    // The quiz from the hub's map: the first question answered right (the world's sheet: key 1),
    // its diamonds credited.
    void quizLeg() {
        auto* entry = dynamic_cast<tq::MenuKnowledgeChallenge*>(pressOnTheHub("zhishidajiangsai"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getAnsweredCount(), 0) << "a new day's sheet";
        ASSERT_TRUE(seen("btnChallenge"));
        press(Key::Enter);
        stepUntil([this] { return !engine::Director::shared().isRunningTransitionScene() && running() == top(); });
        frame();
        auto* asked = dynamic_cast<tq::MenuQuestion*>(top());
        ASSERT_NE(asked, nullptr);
        ASSERT_EQ(asked->getQuestionIndex(), 0);
        engine::Node* grid = find("grdOptions");
        ASSERT_NE(grid, nullptr);
        engine::Node* right = grid->getChildByTag(1) ? grid->getChildByTag(1)->getChildByName("onSelect") : nullptr;
        ASSERT_NE(right, nullptr);
        for (int i = 0; i < 4 && focusedNode() != right; ++i) press(Key::Up);
        ASSERT_EQ(focusedNode(), right);
        const int diamonds = loadUserGameData().UserBaseInfo.HardMoney;
        press(Key::Enter);
        settle();
        frame();
        EXPECT_TRUE(seen("nodeCorrect"));
        EXPECT_EQ(loadUserGameData().UserBaseInfo.HardMoney,
                  diamonds + store().getGlobalVals().waRewardOnce.HardMoney);
        stepUntil([this, asked] { return top() != asked && running() == top(); });
        press(Key::Back);
        untilRunning(top());
        closeAll();
    }

    engine::Node* onlineRow(int k) {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("lstBonus"));
        if (list)
            for (engine::Node* child : list->getChildren())
                if (child->getTag() == k) return child;
        return nullptr;
    }

    // The online rewards from the hub: reward k counts down from the last claim (or the first
    // look); its wait passed on both clocks (or a day ago), the row turns claimable and the
    // remote claims it.
    void onlineLeg(int k, bool dueSinceYesterday) {
        const auto series = store().getGlobalVals().listOnlineRewards;
        ASSERT_GT(series.size(), size_t(k));
        auto* panel = dynamic_cast<tq::MenuOnlineRewards*>(pressOnTheHub("btnOnlineReward"));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(onlineRow(k), nullptr);
        for (int i = 0; i < k; ++i) EXPECT_TRUE(shown("yilingqu", onlineRow(i))) << i;
        if (!dueSinceYesterday) {
            // The panel stays open while the wait passes (at 23:59 into the next day): its row
            // counts down by itself.
            EXPECT_FALSE(shown("btnshow", onlineRow(k))) << "not due yet";
            setServerTime(serverTime_ + series[size_t(k)].onlineDuration);
        }
        wait(1.1);
        ASSERT_TRUE(seen(find("btnshow", onlineRow(k)))) << "due";
        panel->getFocus().setkeybyname("");
        for (int i = 0; i < 3 && focusedNode() != onlineRow(k)->getChildByName("btnGetBonus"); ++i)
            press(Key::Down);
        ASSERT_EQ(focusedNode(), onlineRow(k)->getChildByName("btnGetBonus"));
        const int coins = loadUserGameData().UserBaseInfo.SoftMoney;
        press(Key::Enter);
        settle();
        untilRunning(top());
        ASSERT_NO_FATAL_FAILURE(closeTheGains(panel));
        EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + series[size_t(k)].onlineRewardBrief.SoftMoney);
        EXPECT_TRUE(shown("yilingqu", onlineRow(k)));
        closeAll();
    }

    // The notice centre's mail tab: the first of the world's mails claimed once; on a later day
    // only the other is left.
    void mailLeg(bool claimedBefore) {
        auto* centre = dynamic_cast<tq::MenuNoticeCenter*>(pressOnTheHub("tongzhi"));
        ASSERT_NE(centre, nullptr);
        for (int i = 0; i < 4; ++i) press(Key::Down);
        press(Key::Enter);
        settle();
        frame();
        engine::ui::ScrollView* list = centre->getListFocus(4).scrollView;
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->getChildren().size(), claimedBefore ? 1u : 2u);
        if (claimedBefore) {
            EXPECT_EQ(list->getChildren().front()->getTag(), 2) << "the claimed mail is left out";
            closeAll();
            return;
        }
        EXPECT_TRUE(seenText("Welcome to the league"));
        press(Key::Right);
        ASSERT_EQ(focusedNode(), list->getChildren().front()->getChildByName("btnGetBonus"));
        const int coins = loadUserGameData().UserBaseInfo.SoftMoney;
        press(Key::Enter);
        settle();
        untilRunning(top());
        ASSERT_NO_FATAL_FAILURE(closeTheGains(centre));
        EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + 500);
        closeAll();
    }
};

TEST_P(RewardsRoadTest, ANewClubTakesEachRewardOnItsFirstDayAndAgainOnTheNext) {
    ASSERT_NO_FATAL_FAILURE(startNewClub("rewards-road", SignIn::Left));
    ASSERT_NO_FATAL_FAILURE(signInLeg(0));
    ASSERT_NO_FATAL_FAILURE(energyLeg());
    ASSERT_NO_FATAL_FAILURE(questLeg());
    ASSERT_NO_FATAL_FAILURE(quizLeg());
    ASSERT_NO_FATAL_FAILURE(mailLeg(false));
    ASSERT_NO_FATAL_FAILURE(onlineLeg(0, false));

    // The next day at the same hour, on a restarted server: the day's gifts, quests and quiz
    // come again; the claimed mail and online reward stay claimed.
    nextDayAfterARestart(1, SignIn::Left);
    ASSERT_NO_FATAL_FAILURE(signInLeg(1));
    ASSERT_NO_FATAL_FAILURE(energyLeg());
    ASSERT_NO_FATAL_FAILURE(questLeg());
    ASSERT_NO_FATAL_FAILURE(quizLeg());
    ASSERT_NO_FATAL_FAILURE(mailLeg(true));
    ASSERT_NO_FATAL_FAILURE(onlineLeg(1, true));

    // What the road took, as a restarted server has it.
    startWorld();
    const auto tasks = ask<93>().Tasks;
    EXPECT_EQ(int(tasks.at(2).RewardIndex), 2) << "two days signed in";
    EXPECT_FALSE(tasks.at(2).CanReceive);
    EXPECT_EQ(tasks.at(4).CanReceive, !evening()) << "tonight's energy gift taken in its window";
    EXPECT_EQ(int(ask<127>().UserVals.OnlineRewardIndex), 2);
}

// The achievements: the world's achiever (level 30) claims its two confirmed levels from the hub
// by remote; no clock changes this leg, so it plays at one hour.
class AchievementsRoadTest : public RewardsRoadTest {};

TEST_P(AchievementsRoadTest, TheAchieverClaimsItsLevelsOnce) {
    ASSERT_NO_FATAL_FAILURE(logInTheAchiever());
    takeTodaysSignIn();
    auto* screen = dynamic_cast<tq::MenuAchievement*>(pressOnTheHub("btnAchieve"));
    ASSERT_NE(screen, nullptr);
    const int coins = loadUserGameData().UserBaseInfo.SoftMoney;
    press({Key::Right, Key::Down});
    ASSERT_EQ(focusedNode(), find("alllingqu"));
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NO_FATAL_FAILURE(closeTheGains(screen));
    EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + 2000);
    restartServer(1);
    ts::getAchievementReward::Request again;
    EXPECT_EQ(int(ask<85>(again).Result), -3) << "received once";
}

INSTANTIATE_TEST_SUITE_P(Hours, RewardsRoadTest, ::testing::ValuesIn(firstDayMoments()), momentName);
INSTANTIATE_TEST_SUITE_P(OneHour, AchievementsRoadTest, ::testing::Values(firstDayMoments()[0]), momentName);

}  // namespace
