// The quest screen against the stand-in game server in-process: the hub's task button views the
// new quests' type and opens the world's list, counted from the club's own record; a claim by
// remote credits the reward once, the claim outlives a server restart and the next server day
// starts the daily quests again.
#include <gtest/gtest.h>

#include "calcMatch_types.h"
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

    // The row of the world's quest in the first tab, or null.
    engine::Node* rowOf(int questId) {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("list1"));
        const auto& quests = store().getTasks();
        if (!list) return nullptr;
        for (engine::Node* row : list->getChildren())
            if (row->getTag() >= 0 && size_t(row->getTag()) < quests.size() &&
                quests[size_t(row->getTag())].QuestId == questId)
                return row;
        return nullptr;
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
    ASSERT_NE(rowOf(1), nullptr);
    EXPECT_FALSE(shown("btnshow", rowOf(1)));
    EXPECT_EQ(textOf("percent", rowOf(1)), "0/1");
    EXPECT_TRUE(drawLog().seenText("0/1"));
    picture("tasks-new-club");
    closeAll();

    // Three stage wins with three stars: the first win and the full house done, the warm-up at
    // three of its five matches.
    const int firstStage = store().getChaptersNormal()[0].ClubList.at(0).Id;
    for (int i = 0; i < 3; ++i) {
        faults().setNextMatch({3, 0});
        ts::calcMatch::Request challenge;
        challenge.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        challenge.__set_TeamId0(challenge.UserId);
        challenge.__set_TeamId1(firstStage);
        challenge.__set_TeamType0(ts::calcMatch::MatchTeamType::MTT_USER);
        challenge.__set_TeamType1(ts::calcMatch::MatchTeamType::MTT_STORY);
        ASSERT_EQ(int(serve<38>(challenge).Stars), 3);
    }
    loadUserGameData();
    tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(statusOf(1), 3);
    EXPECT_EQ(statusOf(2), 3);
    EXPECT_EQ(statusOf(3), 0);
    EXPECT_EQ(textOf("countText1"), "2");
    ASSERT_NE(rowOf(3), nullptr);
    EXPECT_EQ(textOf("percent", rowOf(3)), "3/5");
    ASSERT_NE(rowOf(1), nullptr);
    EXPECT_TRUE(shown("btnshow", rowOf(1)));

    // Right into the rows, down to the first win's claim, Enter.
    press(Key::Right);
    for (int i = 0; i < 3 && focusedNode() != rowOf(1)->getChildByName("btnGetBonus"); ++i) press(Key::Down);
    ASSERT_EQ(focusedNode(), rowOf(1)->getChildByName("btnGetBonus"));
    EXPECT_TRUE(drawLog().seen(find("btnshow", rowOf(1))));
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
    EXPECT_EQ(rowOf(1), nullptr);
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
    EXPECT_EQ(textOf("percent", rowOf(3)), "0/5");
    EXPECT_FALSE(shown("count1"));
}

}  // namespace
