// The quest screen against the stand-in game server in-process: the hub's task button views the
// new quests' type and opens the world's list; a claim by remote credits the reward once, and
// the claim and the viewed quests outlive a server restart.
#include <gtest/gtest.h>

#include "platform/engine/ui/ScrollView.h"
#include "screens/hub/MenuMain.h"
#include "screens/rewards/MenuTasks.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"
#include "userQuest_types.h"

namespace {

using testsupport::Key;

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

TEST_F(TasksStandInTest, AClaimByRemoteCreditsTheQuestOnceAndOutlivesARestart) {
    ASSERT_NO_FATAL_FAILURE(logInClub(createClub("quest-player")));
    loadUserGameData();
    tq::MenuTasks* tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    // The new quest 1 was viewed by the hub's scan: done, so claimable now, like quest 3.
    EXPECT_EQ(statusOf(1), 3);
    EXPECT_EQ(statusOf(3), 3);
    EXPECT_EQ(statusOf(2), 0);
    EXPECT_FALSE(shown("new1"));
    EXPECT_EQ(textOf("countText1"), "2");
    EXPECT_TRUE(shown("count4"));
    ASSERT_NE(rowOf(3), nullptr);
    EXPECT_TRUE(shown("btnshow", rowOf(3)));
    EXPECT_TRUE(drawLog().seenText("Warm-up"));
    EXPECT_EQ(missingGlyphs(), 0);
    picture("tasks-tabs");

    // Right into the rows, down to quest 3's claim (the claimable ones stand on top), Enter.
    press(Key::Right);
    for (int i = 0; i < 3 && focusedNode() != rowOf(3)->getChildByName("btnGetBonus"); ++i) press(Key::Down);
    ASSERT_EQ(focusedNode(), rowOf(3)->getChildByName("btnGetBonus"));
    EXPECT_TRUE(drawLog().seen(find("btnshow", rowOf(3))));
    picture("tasks-rows");
    const int coins = user().SoftMoney;
    const int diamonds = user().HardMoney;
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    EXPECT_EQ(user().SoftMoney, coins + 100);
    EXPECT_EQ(user().HardMoney, diamonds + 10);
    EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + 100) << "the server credited it";
    EXPECT_EQ(statusOf(3), 4);
    // The popup deals its cards, then Back closes it.
    wait(3.0);
    press(Key::Back);
    untilRunning(top());
    ASSERT_EQ(top(), tasks);
    EXPECT_EQ(rowOf(3), nullptr);
    EXPECT_EQ(textOf("countText1"), "1");

    // The server's own record after a restart: quest 3 claimed, quest 1 no longer new.
    press(Key::Back);
    startWorld();
    ASSERT_NO_FATAL_FAILURE(loadUserGameData());
    tasks = openTasks();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(statusOf(3), 2);
    EXPECT_EQ(statusOf(1), 3);
    ASSERT_NE(rowOf(3), nullptr);
    EXPECT_FALSE(shown("btnshow", rowOf(3)));
    EXPECT_EQ(user().SoftMoney, coins + 100) << "credited once";
}

}  // namespace
