// The quest screen, opened the way the hub's task button opens it (the quest scan answered by
// the test's server): the tabs' markers, the rows' order, places and progress, the lazy rows,
// the claim and its answer, the remote's way between the tabs and the rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/rewards/MenuTasks.h"
#include "tests/screens/hub_test_support.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"
#include "userQuest_types.h"

namespace {

using hubtest::Key;
using Quest = clubsim::transport::userQuest::structQuest;
using tq::ScreenType;

Quest quest(int id, int type, int status, int val = 0, int goal = 1) {
    Quest q;
    q.__set_QuestId(id);
    q.__set_Name("Quest " + std::to_string(id));
    q.__set_Brief("Brief " + std::to_string(id));
    q.__set_Type(static_cast<int8_t>(type));
    q.__set_Status(static_cast<int8_t>(status));
    q.__set_Val(val);
    q.__set_Goal(goal);
    q.RewardBrief.__set_SoftMoney(100);
    return q;
}

clubsim::transport::userQuest::Response quests(const std::vector<Quest>& list) {
    clubsim::transport::userQuest::Response answer;
    answer.__set_Quests(list);
    return answer;
}

class TasksTest : public hubtest::HubTest {
protected:
    // The hub, its task button pressed; the scan's answers are the list given (twice when a
    // quest of it is new: the hub views that type once, then opens the list).
    tq::MenuTasks* openTasks(const std::vector<Quest>& list) {
        tq::MenuMain* hub = openHub();
        bool fresh = false;
        for (const Quest& q : list) fresh = fresh || (q.Status == 1 && q.Type >= 1);
        server().answer(173, quests(list));
        if (fresh) server().answer(173, quests(list));
        pressHubButton(hub, "btnTask");
        settle();
        untilRunning(top());
        auto* tasks = dynamic_cast<tq::MenuTasks*>(top());
        if (tasks) frame();
        screen_ = tasks;
        return tasks;
    }

    engine::ui::ScrollView* list(int k) {
        return dynamic_cast<engine::ui::ScrollView*>(find("list" + std::to_string(k)));
    }

    // The built rows of a tab's list, in child order.
    std::vector<engine::Node*> rows(int k) {
        std::vector<engine::Node*> out;
        if (engine::ui::ScrollView* view = list(k))
            for (engine::Node* child : view->getChildren()) out.push_back(child);
        return out;
    }

    // The row of the quest at list index i in a tab, or null.
    engine::Node* rowOf(int k, int index) {
        for (engine::Node* row : rows(k))
            if (row->getTag() == index) return row;
        return nullptr;
    }

    // The claim of the quest at list index i, pressed by remote from the tab buttons.
    void claimByRemote(tq::MenuTasks* tasks, int k, int index) {
        engine::Node* row = rowOf(k, index);
        ASSERT_NE(row, nullptr);
        auto* button = row->getChildByName("btnGetBonus");
        press(Key::Right);
        auto& focus = tasks->getTabFocus(k - 1);
        for (int i = 0; i < 8 && focusedNode() != button; ++i) {
            press(Key::Down);
            (void)focus;
        }
        ASSERT_EQ(focusedNode(), button);
        press(Key::Enter);
    }

    clubsim::transport::userQuest::Response claimed(bool withRewards, int exp = 0, int level = 1) {
        clubsim::transport::userQuest::Response answer;
        answer.__set_Result(0);
        if (withRewards) {
            answer.Rewards.__set_SoftMoney(100);
            answer.Rewards.__set_Exp(exp);
            answer.__set_RewardsSet(true);
        }
        // The server's record after the claim: the reward's coins credited.
        answer.UserBase = user();
        if (withRewards) answer.UserBase.__set_SoftMoney(user().SoftMoney + 100);
        answer.UserBase.__set_Level(level);
        return answer;
    }

    tq::MenuTasks* screen_ = nullptr;
};

TEST_F(TasksTest, RowsStandInTheListByTheirNumberAndTheShortListsFillTheView) {
    const struct {
        int count;
        float inner;
        std::vector<float> ys;
    } cases[] = {
        {3, 540, {380, 220, 60}},
        {4, 800, {640, 480, 320, 160}},
        {5, 960, {800, 640, 480, 320, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<Quest> all;
        for (int i = 0; i < c.count; ++i) all.push_back(quest(10 + i, 1, 0));
        tq::MenuTasks* tasks = openTasks(all);
        ASSERT_NE(tasks, nullptr);
        EXPECT_FLOAT_EQ(list(1)->getInnerContainerSize().height, c.inner);
        // Rows come as they scroll into view; take them all in by scrolling down.
        list(1)->jumpToBottom();
        frame();
        std::vector<float> ys;
        for (int index = 0; index < c.count; ++index) {
            engine::Node* row = rowOf(1, index);
            ASSERT_NE(row, nullptr) << index;
            ys.push_back(row->getPositionY());
        }
        EXPECT_EQ(ys, c.ys);
        EXPECT_TRUE(tasks->getPendingRows(0).empty());
        press(Key::Back);
        ASSERT_TRUE(topIs(ScreenType::MenuMain));
    }
}

TEST_F(TasksTest, ClaimableQuestsComeFirstThenNewOnesThenTheRest) {
    EXPECT_TRUE(tq::compTask(quest(1, 1, 3), quest(2, 1, 1)));
    EXPECT_TRUE(tq::compTask(quest(1, 1, 1), quest(2, 1, 0)));
    EXPECT_TRUE(tq::compTask(quest(1, 1, 3), quest(2, 1, 4)));
    EXPECT_FALSE(tq::compTask(quest(1, 1, 2), quest(2, 1, 0))) << "other statuses are equal";
    EXPECT_FALSE(tq::compTask(quest(1, 1, 3), quest(2, 1, 3)));

    // On screen: the top row is the claimable one, then the new one, then the open one.
    tq::MenuTasks* tasks = openTasks({quest(1, 1, 0), quest(2, 1, 1), quest(3, 1, 3)});
    ASSERT_NE(tasks, nullptr);
    ASSERT_NE(rowOf(1, 2), nullptr);
    EXPECT_FLOAT_EQ(rowOf(1, 2)->getPositionY(), 380);
    EXPECT_FLOAT_EQ(rowOf(1, 1)->getPositionY(), 220);
    EXPECT_FLOAT_EQ(rowOf(1, 0)->getPositionY(), 60);
    EXPECT_TRUE(shown("btnshow", rowOf(1, 2)));
    EXPECT_FALSE(shown("btnshow", rowOf(1, 1)));
    EXPECT_TRUE(drawLog().seenText("Quest 3"));
}

TEST_F(TasksTest, ANewQuestMarksItsTabAndOtherwiseTheDotCountsTheClaimableOnes) {
    // Type 1: two claimable and a new one; type 2: two claimable; type 3: none; type 4: open only.
    tq::MenuTasks* tasks = openTasks(
        {quest(1, 1, 3), quest(2, 1, 3), quest(3, 1, 1), quest(4, 2, 3), quest(5, 2, 3), quest(6, 4, 0)});
    ASSERT_NE(tasks, nullptr);
    const struct {
        int k;
        bool fresh;
        bool dot;
        const char* count;
    } cases[] = {{1, true, false, ""}, {2, false, true, "2"}, {3, false, false, ""}, {4, false, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(shown("new" + std::to_string(c.k)), c.fresh);
        EXPECT_EQ(shown("count" + std::to_string(c.k)), c.dot);
        if (c.dot) {
            EXPECT_EQ(textOf("countText" + std::to_string(c.k)), c.count);
        }
    }
    // Only the first tab is built; the others wait for their first selection.
    EXPECT_FALSE(tasks->needsBuild(1));
    EXPECT_TRUE(tasks->needsBuild(3));
    ASSERT_TRUE(tap("checkBox3"));
    frame();
    EXPECT_FALSE(tasks->needsBuild(3));
    EXPECT_TRUE(shown("empty3"));
    EXPECT_TRUE(shown("n3"));
    EXPECT_FALSE(shown("n1"));
    EXPECT_TRUE(drawLog().seen(find("empty3")));
    press(Key::Right);
    EXPECT_EQ(tasks->getState(), nullptr) << "an empty tab takes no focus";
}

TEST_F(TasksTest, ProgressShowsUpToTheGoalOnly) {
    tq::MenuTasks* tasks = openTasks({quest(1, 1, 0, 0, 0), quest(2, 1, 0, 10, 10), quest(3, 1, 0, 12, 10)});
    ASSERT_NE(tasks, nullptr);
    EXPECT_FALSE(shown("progressItem", rowOf(1, 0))) << "Goal 0";
    EXPECT_TRUE(shown("progressItem", rowOf(1, 1)));
    EXPECT_EQ(textOf("percent", rowOf(1, 1)), "10/10");
    auto* bar = tq::seek<engine::ui::LoadingBar>(rowOf(1, 1), "progress");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_FALSE(shown("progressItem", rowOf(1, 2))) << "12 of 10";
}

TEST_F(TasksTest, RowsOfALongListAreBuiltAsTheyScrollIntoView) {
    std::vector<Quest> all;
    for (int i = 0; i < 8; ++i) all.push_back(quest(i + 1, 1, 0));
    tq::MenuTasks* tasks = openTasks(all);
    ASSERT_NE(tasks, nullptr);
    const size_t first = rows(1).size();
    EXPECT_LT(first, 8u);
    EXPECT_EQ(first + tasks->getPendingRows(0).size(), 8u);
    // Scrolled down a row at a time, as the remote's focus does.
    for (int percent = 10; percent <= 100; percent += 10) {
        list(1)->jumpToPercentVertical(float(percent));
        frame();
    }
    EXPECT_EQ(rows(1).size(), 8u);
}

TEST_F(TasksTest, AClaimMarksTheQuestClaimedRemovesItsRowAndShowsTheGains) {
    tq::MenuTasks* tasks = openTasks({quest(7, 1, 3), quest(8, 1, 0), quest(9, 1, 0)});
    ASSERT_NE(tasks, nullptr);
    server().forgetSent();
    // Held, so the press's frames cannot deliver the answer before the panel is looked at.
    server().answerHeld(173, claimed(true));
    const int coins = user().SoftMoney;
    claimByRemote(tasks, 1, 0);
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(loadingShown()) << "the claim waits under the loading panel";
    server().http().releaseAll();
    settle();
    untilRunning(top());
    const auto sent = server().sent(173);
    ASSERT_EQ(sent.size(), 1u);
    clubsim::transport::userQuest::Request request;
    ASSERT_TRUE(sent[0].decode(request));
    EXPECT_TRUE(request.ClaimQuestReward.IsDefined);
    EXPECT_EQ(request.ClaimQuestReward.Value, 7);
    EXPECT_FALSE(request.ViewQuestsOfType.IsDefined);
    EXPECT_EQ(store().getTasks()[0].Status, 4);
    EXPECT_EQ(user().SoftMoney, coins + 100);
    EXPECT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the gains popup";
    EXPECT_FALSE(tq::MenuFragResult::m_islevelup) << "no experience, no level-up";
    // The popup deals its cards, then Back closes it.
    wait(3.0);
    press(Key::Back);
    untilRunning(top());
    ASSERT_EQ(top(), tasks);
    EXPECT_EQ(rows(1).size(), 2u);
    // The two rows left move up into the freed places (their moves wait while covered).
    wait(0.4);
    EXPECT_FLOAT_EQ(rowOf(1, 1)->getPositionY(), 380);
    EXPECT_FLOAT_EQ(rowOf(1, 2)->getPositionY(), 220);
    EXPECT_FALSE(shown("count1", screen_)) << "the claimed quest no longer counts";
}

TEST_F(TasksTest, ARowStillToBeBuiltTakesTheFreedPlaceToo) {
    // Five rows: the top four are built at opening (800 to 320), the fifth (160) waits.
    tq::MenuTasks* tasks =
        openTasks({quest(1, 1, 3), quest(2, 1, 0), quest(3, 1, 0), quest(4, 1, 0), quest(5, 1, 0)});
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(rows(1).size(), 4u);
    ASSERT_EQ(tasks->getPendingRows(0).size(), 1u);
    server().answer(173, claimed(false));
    claimByRemote(tasks, 1, 0);
    settle();
    wait(0.4);
    // The smaller list brings the waiting row into view: it is built at its new place.
    EXPECT_FLOAT_EQ(list(1)->getInnerContainerSize().height, 800);
    EXPECT_TRUE(tasks->getPendingRows(0).empty());
    ASSERT_NE(rowOf(1, 4), nullptr);
    const std::vector<float> expected{640, 480, 320, 160};
    std::vector<float> ys;
    for (int index = 1; index <= 4; ++index) ys.push_back(rowOf(1, index)->getPositionY());
    EXPECT_EQ(ys, expected);
}

TEST_F(TasksTest, ALevelUpNeedsExperienceInTheRewards) {
    const struct {
        int exp;
        int level;
        bool levelUp;
    } cases[] = {{0, 9, false}, {1, 9, true}, {5, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        user().__set_Level(3);
        tq::MenuTasks* tasks = openTasks({quest(7, 1, 3)});
        ASSERT_NE(tasks, nullptr);
        server().answer(173, claimed(true, c.exp, c.level));
        claimByRemote(tasks, 1, 0);
        settle();
        untilRunning(top());
        ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
        EXPECT_EQ(tq::MenuFragResult::m_islevelup, c.levelUp);
        QuorvelLib::Director::popSceneToFirst<tq::MenuMain>();
        untilRunning(top());
    }
}

TEST_F(TasksTest, AClaimWithoutRewardsOnlyRemovesTheRowAndTheLastRowGivesTheFocusBack) {
    tq::MenuTasks* tasks = openTasks({quest(7, 1, 3)});
    ASSERT_NE(tasks, nullptr);
    server().answer(173, claimed(false));
    claimByRemote(tasks, 1, 0);
    settle();
    frame();
    EXPECT_EQ(top(), tasks) << "no popup without rewards";
    EXPECT_EQ(store().getTasks()[0].Status, 4);
    EXPECT_TRUE(rows(1).empty());
    EXPECT_FALSE(shown("empty1")) << "a tab emptied by claims shows no marker";
    EXPECT_EQ(tasks->getState(), nullptr) << "the focus is back on the tabs";
    EXPECT_EQ(focusedNode(), find("checkBox1"));
}

TEST_F(TasksTest, NothingIsSentForARowThatOffersNoClaimAndARefusalChangesNothing) {
    tq::MenuTasks* tasks = openTasks({quest(7, 1, 3), quest(8, 1, 0)});
    ASSERT_NE(tasks, nullptr);
    server().forgetSent();
    ASSERT_TRUE(tap(rowOf(1, 1)->getChildByName("btnGetBonus")));
    frame();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(server().count(173), 0u);

    clubsim::transport::userQuest::Response refused;
    refused.__set_Result(-1);
    refused.__set_Message("Not yet.");
    server().answer(173, refused);
    claimByRemote(tasks, 1, 0);
    settle();
    frame();
    EXPECT_EQ(dialogMessage(), "Not yet.");
    press(Key::Enter);
    untilRunning(tasks);
    EXPECT_EQ(store().getTasks()[0].Status, 3);
    EXPECT_EQ(rows(1).size(), 2u);
    EXPECT_TRUE(shown("btnshow", rowOf(1, 0)));
}

TEST_F(TasksTest, TheRemoteMovesBetweenTheTabsAndTheRows) {
    tq::MenuTasks* tasks = openTasks({quest(1, 1, 0), quest(2, 1, 0), quest(3, 2, 0)});
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(focusedNode(), find("checkBox1"));
    press(Key::Down);
    EXPECT_EQ(focusedNode(), find("checkBox2"));
    press(Key::Up);
    press(Key::Right);
    EXPECT_EQ(focusedNode()->getName(), "btnGetBonus");
    press(Key::Down);
    EXPECT_EQ(focusedNode()->getName(), "btnGetBonus");
    EXPECT_EQ(focusedNode()->getParent()->getTag(), 1);
    press(Key::Left);
    EXPECT_EQ(tasks->getState(), nullptr);
    EXPECT_EQ(focusedNode(), find("checkBox1"));
    press(Key::Right);
    EXPECT_EQ(focusedNode()->getParent()->getTag(), 0) << "the rows are entered at the top";
    press(Key::Back);
    EXPECT_TRUE(topIs(ScreenType::MenuMain));
}

}  // namespace
