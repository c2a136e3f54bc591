// The quest screen against the stand-in game server in-process: the hub's task button views the
// new quests' type and opens the world's list, counted from the club's own record; a claim by
// remote credits the reward once, the claim outlives a server restart and the next server day
// starts the daily quests again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "calcMatch_types.h"
#include "getUserGameData_types.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/hub/MenuMain.h"
#include "screens/rewards/MenuTasks.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"
#include "userQuest_types.h"

namespace {

using testsupport::Key;
namespace ts = clubsim::transport;

class TasksStandInTest : public storytest::StandInStoryTest {
protected:
    // The hub, its task button pressed by remote; the quest screen, or null.
    tq::MenuTasks* openTasks() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return nullptr;
        untilRunning(top());
        settle();
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        if (!hub) return nullptr;
        hub->getKeyControl().setkeybyname("btnTask");
        press(Key::Enter);
        settle();
        untilRunning(top());
        auto* tasks = dynamic_cast<tq::MenuTasks*>(top());
        if (tasks) frame();
        return tasks;
    }

    // Every screen above the harness's base closed.
    void closeAll() {
        while (QuorvelLib::Director::s_sceneStack.size() > 1) QuorvelLib::Director::popScene();
        untilRunning(top());
        settle();
    }

    // The status the store holds for the world's quest.
    int statusOf(int questId) {
        for (const auto& quest : store().getTasks())
            if (quest.QuestId == questId) return quest.Status;
        return -100;
    }

};

TEST_F(TasksStandInTest, QuestsCountTheClubsOwnWinsAClaimByRemotePaysOnceAndTheDayStartsThemAgain) {
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("quest-player")));
    loadUserGameData();
    ASSERT_NO_FATAL_FAILURE(loadChapters());

    // A new club has done nothing yet: the daily quests stand at 0 and none can be claimed.
    tq::MenuTasks* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    for (int quest : {1, 2, 3}) EXPECT_EQ(statusOf(quest), 0) << quest;
    EXPECT_FALSE(shown("new1")) << "viewed by the hub's scan";
    EXPECT_FALSE(shown("count1"));
    ASSERT_NE(questRow(1), nullptr);
    EXPECT_FALSE(shown("btnshow", questRow(1)));
    EXPECT_EQ(textOf("percent", questRow(1)), "0/1");
    EXPECT_TRUE(drawLog().seenText("0/1"));
    picture("tasks-new-club");
    closeAll();

    // Three stage wins with three stars: the first win and the full house done, the warm-up at
    // three of its five matches.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(int(winTheFirstStage().Stars), 3);
    loadUserGameData();
    tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(statusOf(1), 3);
    EXPECT_EQ(statusOf(2), 3);
    EXPECT_EQ(statusOf(3), 0);
    EXPECT_EQ(textOf("countText1"), "2");
    ASSERT_NE(questRow(3), nullptr);
    EXPECT_EQ(textOf("percent", questRow(3)), "3/5");
    ASSERT_NE(questRow(1), nullptr);
    EXPECT_TRUE(shown("btnshow", questRow(1)));

    // Right into the rows, down to the first win's claim, Enter.
    press(Key::Right);
    for (int i = 0; i < 3 && focusedNode() != questRow(1)->getChildByName("btnGetBonus"); ++i) press(Key::Down);
    ASSERT_EQ(focusedNode(), questRow(1)->getChildByName("btnGetBonus"));
    EXPECT_TRUE(drawLog().seen(find("btnshow", questRow(1))));
    picture("tasks-rows");
    const int coins = user().SoftMoney;
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    // The server's own figure: the overlay's energy refresh (the stage wins spent energy) may
    // answer in between and the store mirror it first.
    EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + 200) << "the server credited it";
    EXPECT_EQ(statusOf(1), 4);
    wait(3.0);
    press(Key::Back);
    untilRunning(top());
    ASSERT_EQ(top(), tasks);
    EXPECT_EQ(questRow(1), nullptr);
    EXPECT_EQ(textOf("countText1"), "1");
    closeAll();

    // The server's own record after a restart: the first win claimed today, once.
    startWorld();
    loadUserGameData();
    tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(statusOf(1), 2);
    EXPECT_EQ(statusOf(2), 3);
    EXPECT_EQ(user().SoftMoney, coins + 200) << "credited once";
    closeAll();

    // The next server day the daily quests start again from 0; one that never starts again keeps
    // its count.
    setServerTime(serverMoment(1, 9));
    loadUserGameData();
    tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    for (int quest : {1, 2, 3}) EXPECT_EQ(statusOf(quest), 0) << quest;
    EXPECT_EQ(textOf("percent", questRow(3)), "0/5");
    EXPECT_FALSE(shown("count1"));
}

}  // namespace

namespace {

// A claim's answer and the overlay's refresh of the user record (sent while energy is below its
// maximum) in either order: the refresh answered after the server credited the claim but landing
// first, or the claim's answer landing first. Either way the coins the store holds are the
// server's, the reward counted once.
class TasksClaimAndRefreshTest : public TasksStandInTest, public testing::WithParamInterface<bool> {
protected:
    // Frames of no time until the condition holds (answers arrive on the client's threads).
    bool until(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitLimitSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame(0.0f);
        }
        return true;
    }

    // The overlay's energy refresh due at the next frame: one point below the maximum, its
    // step's time gone by.
    void dueRefresh() {
        user().__set_Energy(user().EnergyMax - 1);
        user().__set_EnergyUpdateTime(-100000);
    }
};

TEST_P(TasksClaimAndRefreshTest, TheStoreHoldsTheServersCoinsWhicheverAnswerLandsFirst) {
    const bool refreshFirst = GetParam();
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("quest-racer")));
    loadUserGameData();
    ASSERT_NO_FATAL_FAILURE(loadChapters());
    ASSERT_EQ(int(winTheFirstStage().Stars), 3);
    const int coins = loadUserGameData().UserBaseInfo.SoftMoney;

    tq::MenuTasks* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(statusOf(1), 3) << "the first win's quest is done";
    press(Key::Right);
    for (int i = 0; i < 3 && focusedNode() != questRow(1)->getChildByName("btnGetBonus"); ++i) press(Key::Down);
    ASSERT_EQ(focusedNode(), questRow(1)->getChildByName("btnGetBonus"));

    // The claim goes out and the server credits it; its answer waits.
    world_->holdNext(173);
    press(Key::Enter);
    ASSERT_TRUE(untilHeld(1));
    const size_t refreshes = server().count(0);
    dueRefresh();
    if (refreshFirst) {
        // A refresh answers the credited record and lands before the claim's answer.
        ASSERT_TRUE(until([&] { return server().count(0) > refreshes && user().SoftMoney == coins + 200; }))
            << "the refresh brings the server's coins";
    }
    // The next refresh waits (the overlay keeps one at a time), so none lands in between.
    world_->holdNext(0);
    ASSERT_TRUE(untilHeld(2));
    server().http().releaseOne();  // the claim's answer, the older one
    ASSERT_TRUE(until([&] { return dynamic_cast<tq::MenuFragResult*>(top()) != nullptr; }))
        << "the claim's reward";
    EXPECT_EQ(user().SoftMoney, coins + 200) << "the store counts the reward once";
    server().http().releaseAll();
    ts::getUserGameData::Request asked;
    asked.__set_UserId(user().Id);
    EXPECT_EQ(serve<1>(asked).UserBaseInfo.SoftMoney, coins + 200) << "the server credited it once";
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TasksClaimAndRefreshTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "RefreshFirst" : "ClaimFirst");
                         });

}  // namespace
