// The cup list: its rows (order, the invalid cups left out, texts, friends), entering a cup at
// its state, the sign-out question, last season's bracket, the history side bar and the fresh
// list on returning.
#include <gtest/gtest.h>

#include "framework/TimeUtils.h"
#include "getChampionshipHistory_types.h"
#include "getChampionshipVsMap_types.h"
#include "getChampionships_types.h"
#include "getUserBriefPlayers_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cups/MenuAChampionship.h"
#include "screens/cups/MenuChampionshipFlow.h"
#include "screens/cups/MenuChampionships.h"
#include "screens/cups/MenuChart16.h"
#include "signOutChampion_types.h"
#include "tests/screens/cups_test_support.h"
#include "tests/support/NodeState.h"
#include "ui/StandInScreen.h"
#include "ui/LazyList.h"
#include "ui/TextFormat.h"

namespace {

using namespace cupstest;
using tq::ScreenType;

// Rows are looked up by their node tag, which holds the cup's instance id (31 to 34 in threeCups),
// neither the key in the answer's map nor the championship id that orders the list.
class CupListTest : public CupTest {
protected:
    // The cups are handed over in the callback given to open, so the list that comes back already
    // has its first rows and tests may call rows() at once.
    tq::MenuChampionships* openList(const std::map<int32_t, clubsim::structs::Championship>& cups) {
        return open<tq::MenuChampionships>(
            [&](tq::MenuChampionships* list) { list->setChampionships(cups); });
    }
    // Returns the rows built so far, which for a long list are fewer than the cups: rows out of
    // view stay pending and are not children of the container yet. The result is also empty when
    // the list node is not found or is no ScrollView.
    std::vector<engine::Node*> rows() {
        std::vector<engine::Node*> found;
        if (auto* list = dynamic_cast<engine::ui::ScrollView*>(find("lstChampionship")))
            for (engine::Node* row : list->getInnerContainer()->getChildren()) found.push_back(row);
        return found;
    }
    // Gives null for a cup without a row, be it an invalid one or one whose row is still pending.
    engine::Node* rowOf(int id) {
        for (engine::Node* row : rows())
            if (row->getTag() == id) return row;
        return nullptr;
    }
    // Four entries that make three rows. The championship ids 9, 4 and 5 of the valid cups put
    // them in the order 32, 34, 31, which differs from the order of the map keys. Cup 34 has
    // season 0, the first one; the others take the helper's default, season 2. Their states 0, 12
    // and 5 cover sign-up, closed and a running round.
    static std::map<int32_t, clubsim::structs::Championship> threeCups() {
        std::map<int32_t, clubsim::structs::Championship> cups;
        cups[1] = cup(31, 9, 0);  // keyed first, shown last
        cups[2] = cup(32, 4, 12);
        cups[3] = cup(33, 6, 14);  // invalid: no row
        cups[4] = cup(34, 5, 5, 0);
        return cups;
    }
    // The cup is entered through its picture, the button btnimagex of its row. A failed ASSERT
    // leaves this helper but not the test that called it, so the test still runs on to its own
    // checks.
    void select(int id) { ASSERT_TRUE(tap(find("btnimagex", rowOf(id)))); }
};

TEST_F(CupListTest, RowsStandInChampionshipIdOrderWithTheirTextsAndNoneForAnInvalidCup) {
    auto cups = threeCups();
    // A team id in myChampionTeamId is what marks a cup as signed up: it turns on the row's
    // signuped mark and makes 32 the list's getSignedUpId().
    cups[2].__set_myChampionTeamId(77);
    cups[2].__set_SignUpStartTime(int32_t(kStartTime));
    auto* list = openList(cups);
    frame();
    const std::vector<engine::Node*> shownRows = rows();
    ASSERT_EQ(shownRows.size(), 3u);
    // Championship ids 4, 5 and 9 in rising order. Rows are 500 wide and stand edge to edge, so
    // they start at 0, 500 and 1000 and the inner width is 3 * 500 = 1500.
    const int order[] = {32, 34, 31};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(order[i]);
        engine::Node* row = rowOf(order[i]);
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->getPositionX(), 500.0f * float(i));
    }
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(find("lstChampionship"));
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().width, 1500.0f);
    struct Case {
        int id;
        int stateText;
        bool closed;
        bool signedUp;
    };
    // State 0 gives text 101, the closed state 12 gives 102 and state 5, a running round, gives
    // 103. Cup 32 is both the closed cup and the one signed up for, so its row shows both marks
    // and the other rows show neither.
    for (const Case& c :
         {Case{31, 101, false, false}, Case{32, 102, true, true}, Case{34, 103, false, false}}) {
        SCOPED_TRACE(c.id);
        engine::Node* row = rowOf(c.id);
        EXPECT_EQ(textOf("state", row), text(c.stateText));
        EXPECT_EQ(shown("closed", row), c.closed);
        EXPECT_EQ(shown("signuped", row), c.signedUp);
        EXPECT_EQ(textOf("name", row), "Cup " + std::to_string(c.id));
        // The state stands below the cup's picture frame, clear of its edge and of the condition.
        const engine::Rect state = testsupport::worldBox(find("state", row));
        // An empty box could meet both comparisons below without any text being drawn, so the
        // label needs a height first. The y axis points up: lying below the picture means a top
        // edge under the picture's bottom edge.
        ASSERT_GT(state.size.height, 0.0f);
        EXPECT_LT(state.getMaxY(), testsupport::worldBox(find("btnimagex", row)).getMinY());
        EXPECT_GT(state.getMinY(), testsupport::worldBox(find("condition", row)).getMaxY());
    }
    // Seasons are stored from 0 and shown from 1: cup 31 has season 2 and its text says 3.
    EXPECT_EQ(textOf("season", rowOf(31)), tq::textWith(100, 3));
    EXPECT_EQ(textOf("condition", rowOf(31)), "Level 9");
    EXPECT_EQ(textOf("signUpStartTime", rowOf(32)),
              QuorvelLib::timeStamp2DateTimeEndWithHour(int(kStartTime)));
    EXPECT_EQ(list->getSignedUpId(), 32);
    EXPECT_TRUE(seen(find("name", rowOf(32))));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());

    // An empty list has no width.
    list->refreshChampionships({});
    EXPECT_TRUE(rows().empty());
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().width, scroll->getContentSize().width)
        << "an inner size of width 0 is raised to the view's";
}

TEST_F(CupListTest, AListOfAHundredThousandCupsShowsTheFirstFiveHundredInOrder) {
    std::map<int32_t, clubsim::structs::Championship> cups;
    // Keyed against their order, so the cut must come after the sort.
    for (int i = 0; i < 100000; ++i) cups[i] = cup(100000 + i, 100000 - i, 0);
    auto* list = openList(cups);
    ASSERT_NE(list, nullptr);
    // The rows in view are built, the others queued: the cap's, not the answer's.
    const std::vector<engine::Node*> shownRows = rows();
    ASSERT_GE(shownRows.size(), 1u);
    EXPECT_LE(shownRows.size(), 5u) << "rows out of view were built";
    // Built and pending rows together make the cap of 500; the other 99500 cups are neither built
    // nor queued.
    EXPECT_EQ(shownRows.size() + list->getRows().pending().size(), tq::kMaxAnswerRows);
    EXPECT_EQ(shownRows.front()->getTag(), 100000 + 99999) << "the lowest championship id first";
    // A built row brings two buttons to the focus and a pending row none, so the focus cannot land
    // on a row that does not exist yet.
    EXPECT_EQ(list->getListFocus().getButtons().size(), 2 * shownRows.size());
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(find("lstChampionship"));
    ASSERT_NE(scroll, nullptr);
    // The width is reserved for the pending rows as well, 500 * 500 = 250000, so building a row
    // later does not change how far the list scrolls.
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().width, 500.0f * float(tq::kMaxAnswerRows));
    EXPECT_TRUE(logged("championships: 100000 entries, the first 500 shown"));
}

TEST_F(CupListTest, TheRemoteReachesTheLastCupOfALongListAsItsRowsComeIntoView) {
    std::map<int32_t, clubsim::structs::Championship> cups;
    // Instance ids 50 to 61 with championship ids 10 to 21: both rise together, so the expected
    // order of visits is simply the order of the ids.
    for (int i = 0; i < 12; ++i) cups[i] = cup(50 + i, 10 + i, 0);
    auto* list = openList(cups);
    ASSERT_NE(list, nullptr);
    frame();
    // The test needs rows that are still pending at the start. Were all 12 built at once, the walk
    // would prove nothing about rows that come into view later.
    ASSERT_LT(rows().size(), 12u);
    ASSERT_EQ(list->getState(), &list->getListFocus()) << "the focus starts in the cups";
    // Reads the cup from the tag of the focused button's node, or -1 when nothing is focused.
    auto focusedCup = [&] {
        const buttonInfo* focus = list->getListFocus().getCurButton();
        return focus && focus->node ? focus->node->getTag() : -1;
    };
    std::vector<int> reached = {focusedCup()};
    // The limit of 40 presses ends the loop when the focus gets stuck before cup 61. A press that
    // stays on the same cup, for instance by moving to the row's other button, is skipped and adds
    // nothing to the list of visits.
    for (int presses = 0; presses < 40 && reached.back() != 61; ++presses) {
        press(Key::Right);
        if (focusedCup() == reached.back()) continue;
        reached.push_back(focusedCup());
        EXPECT_TRUE(seen(find("name", rowOf(focusedCup())))) << "cup " << focusedCup();
    }
    std::vector<int> inOrder;
    for (int id = 50; id <= 61; ++id) inOrder.push_back(id);
    EXPECT_EQ(reached, inOrder) << "every cup in turn, the last one too";
    EXPECT_EQ(rows().size(), 12u);
}

TEST_F(CupListTest, FriendsTakingPartShowNoneOneOrACount) {
    auto cups = threeCups();
    store().getFriends().clear();
    // Friends are matched to a cup by cpInstanceId, the cup's instance id: friend 1 takes part in
    // 32, friends 2 and 3 in 34, and nobody in 31.
    auto friendOn = [](int id, int cupId, const std::string& name) {
        clubsim::structs::structUserBriefBase person;
        person.__set_Id(id);
        person.__set_Name(name);
        person.__set_cpInstanceId(cupId);
        return person;
    };
    store().getFriends().push_back(friendOn(1, 32, "Solo Friend"));
    store().getFriends().push_back(friendOn(2, 34, "First"));
    store().getFriends().push_back(friendOn(3, 34, "Second"));
    openList(cups);
    frame();
    EXPECT_FALSE(shown("favatarsnode", rowOf(31)));
    // The tag of favatarsnode carries the number of friends, 0 here and 2 for cup 34.
    EXPECT_EQ(find("favatarsnode", rowOf(31))->getTag(), 0);
    EXPECT_EQ(textOf("fname", rowOf(32)), "Solo Friend");
    EXPECT_FALSE(shown("nodeMulti", rowOf(32)));
    // From two friends on, the name gives way to text 131 with the count and nodeMulti shows. The
    // button follows the same split: one friend opens that friend's detail, two open the friends
    // screen.
    EXPECT_EQ(textOf("fname", rowOf(34)), tq::textWith(131, 2));
    EXPECT_TRUE(shown("nodeMulti", rowOf(34)));
    EXPECT_EQ(find("favatarsnode", rowOf(34))->getTag(), 2);

    // The friend's detail asks for the friend's line-up: an empty one.
    server().answer(82, ts::getUserBriefPlayers::Response());
    ASSERT_TRUE(tap(find("btnSelectFriends", rowOf(32))));
    EXPECT_TRUE(topIs(ScreenType::MenuUserDetail));
    EXPECT_EQ(store().getCurUserBrief().Name, "Solo Friend");
    // Back once the detail has its answer (the loading panel holds Back until then).
    ASSERT_TRUE(stepUntil([&] { return server().count(82) == 1 && !loadingShown(); }));
    press(Key::Back);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(stepUntil([&] { return topIs(ScreenType::MenuChampionships); }));
    ASSERT_TRUE(tap(find("btnSelectFriends", rowOf(34))));
    EXPECT_TRUE(topIs(ScreenType::MenuStoryFriends));
}

TEST_F(CupListTest, TheStateAnswerOpensTheScreenOfTheState) {
    struct Case {
        int state;
        const char* opens;  // "" nothing; "dialog" the closed dialog
    };
    // State 0 leads to the sign-up screen and 1 to 12 belong to the progress screen, tested at
    // both ends. State 13 opens nothing and leaves the list on top; 14, an invalid cup, is
    // answered with a dialog.
    const Case cases[] = {{0, "sign-up"}, {1, "progress"}, {12, "progress"}, {13, ""}, {14, "dialog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        auto* list = openList(threeCups());
        // The state of the answer decides, not the one in the list: cup 32 is listed with state 12
        // in each case and still opens the sign-up screen when the answer says 0. The answer's
        // times, end 200 and server time 150, go on to the screen opened.
        server().answer(57, stateAnswer(c.state, 100, 200, 150, false));
        select(32);
        ASSERT_TRUE(settle());
        frame();
        ts::getChampionshipStateTime::Request sent;
        ASSERT_FALSE(server().sent(57).empty());
        ASSERT_TRUE(server().sent(57).back().decode(sent));
        EXPECT_EQ(sent.ChampionshipInstanceId, 32);
        const std::string opens = c.opens;
        if (opens == "sign-up") {
            auto* screen = dynamic_cast<tq::MenuAChampionship*>(top());
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->getChampionship().Id, 32);
            EXPECT_EQ(screen->getEndTime(), 200);
        } else if (opens == "progress") {
            auto* screen = dynamic_cast<tq::MenuChampionshipFlow*>(top());
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->getChampionshipState(), c.state);
            EXPECT_EQ(screen->getServerTime(), 150);
        } else if (opens == "dialog") {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogTitle(), text(136));
            EXPECT_EQ(dialogMessage(), text(135));
        } else {
            EXPECT_EQ(top(), list);
        }
        // Removes whatever the state opened, nothing for state 13, and then the list itself, so
        // the next case starts with a new list.
        while (top() != list) {
            QuorvelLib::Director::popScene();
            frame();
        }
        ASSERT_TRUE(settle());
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(CupListTest, ACupEnteredFromTheListShowsTheLineUpButtonsOfItsSignUp) {
    struct Case {
        int state;
        bool signedUp;
        const char* shows;    // the line-up or sign-up button seen ("" none)
        const char* hidden1;  // buttons not seen
        const char* hidden2;
    };
    // In a signed-up cup, state 1, a round being played, offers the check of the line-up and state
    // 2, a preparation, offers its editing. Without the sign-up both give way to notJoin. Where a
    // row has a single button to rule out, it is named twice.
    const Case cases[] = {
        {0, true, "onFormation", "onSignUp", "onSignUp"},
        {0, false, "onSignUp", "onFormation", "onFormation"},
        {1, true, "btnCheckTeam", "btnFormation", "notJoin"},
        {2, true, "btnFormation", "btnCheckTeam", "notJoin"},
        {2, false, "notJoin", "btnFormation", "btnCheckTeam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + (c.signedUp ? " signed up" : " not signed up"));
        auto cups = threeCups();
        // The sign-up is set in the list's cup and in the state answer alike, so that the two
        // agree and the screen sees no lost sign-up.
        if (c.signedUp) cups[2].__set_myChampionTeamId(77);  // cup 32
        auto* list = openList(cups);
        ASSERT_EQ(shown("signuped", rowOf(32)), c.signedUp);
        server().answer(57, stateAnswer(c.state, 100, 200, 150, c.signedUp));
        select(32);
        ASSERT_TRUE(settle());
        wait(0.5);
        ASSERT_NE(top(), list);
        EXPECT_TRUE(seen(c.shows));
        EXPECT_FALSE(seen(c.hidden1));
        EXPECT_FALSE(seen(c.hidden2));
        while (top() != list) {
            QuorvelLib::Director::popScene();
            frame();
        }
        ASSERT_TRUE(settle());
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(CupListTest, ChoosingAnotherCupWhileSignedUpAsksToSignOutFirst) {
    auto cups = threeCups();
    cups[2].__set_myChampionTeamId(77);  // signed up for 32
    auto* list = openList(cups);

    select(34);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(109));
    // The question names cup 32, the one to be left, not the chosen cup 34.
    EXPECT_EQ(dialogMessage(), tq::textWith(108, "Cup 32"));
    // Button 0 declines and button 10 agrees. After declining, no request 67 may have gone out.
    pressDialogButton(0);
    ASSERT_TRUE(settle());  // shown again, the list asks for the cups
    EXPECT_EQ(top(), list);
    EXPECT_EQ(server().count(67), 0u);

    // A refused sign-out keeps the sign-up and asks for no state.
    ts::signOutChampion::Response refused;
    refused.__set_Result(2);
    refused.__set_Message("It has started");
    server().answer(67, refused);
    select(34);
    pressDialogButton(10);
    ASSERT_TRUE(settle());
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(132));
    EXPECT_EQ(dialogMessage(), "It has started");
    pressDialogButton(0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->getSignedUpId(), 32);
    EXPECT_EQ(server().count(57), 0u);

    // A sign-out that goes through leads on to the chosen cup.
    server().answer(67, ts::signOutChampion::Response());
    server().answer(57, stateAnswer(0, 100, 200, 150, false));
    select(34);
    pressDialogButton(10);
    ASSERT_TRUE(settle());
    frame();
    ts::signOutChampion::Request out;
    ASSERT_TRUE(server().sent(67).back().decode(out));
    // The sign-out goes to 32, the old cup, while the screen opened below is that of 34.
    EXPECT_EQ(out.CpInstanceId, 32);
    EXPECT_EQ(list->getSignedUpId(), -1);
    auto* signUp = dynamic_cast<tq::MenuAChampionship*>(top());
    ASSERT_NE(signUp, nullptr);
    EXPECT_EQ(signUp->getChampionship().Id, 34);
    EXPECT_FALSE(signUp->getIsSignUp());

    // The list asks again on return: a rebuild without the sign-up asks nothing on the next cup.
    auto fresh = threeCups();
    ts::getChampionships::Response again;
    again.Championships = fresh;
    server().answer(56, again);
    server().answer(57, stateAnswer(5, 100, 200, 150, false));
    const size_t asked = server().count(56);
    press(Key::Back);
    ASSERT_TRUE(settle());
    frame();
    EXPECT_EQ(server().count(56), asked + 1);
    EXPECT_EQ(list->getSignedUpId(), -1);
    // With the sign-up gone from the fresh list, choosing 32 must lead straight to its state. The
    // dialog is checked before settling, as the question would come up at once.
    select(32);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<tq::MenuChampionshipFlow*>(top()), nullptr);
}

TEST_F(CupListTest, ARebuiltListForgetsASignUpThatWentAway) {
    auto cups = threeCups();
    cups[2].__set_myChampionTeamId(77);
    auto* list = openList(cups);
    ASSERT_EQ(list->getSignedUpId(), 32);
    // The fresh list has the sign-up gone (the server dropped it): no sign-out question after.
    ts::getChampionships::Response fresh;
    fresh.Championships = threeCups();
    server().answer(56, fresh);
    list->getAllChampionships();
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->getSignedUpId(), -1);
    server().answer(57, stateAnswer(5, 100, 200, 150, false));
    select(34);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<tq::MenuChampionshipFlow*>(top()), nullptr);
}

TEST_F(CupListTest, LastSeasonOpensTheBracketOfTheSeasonBeforeAndNothingInTheFirst) {
    openList(threeCups());
    // Cup 34 is in season 0, which has no season before it, so the button sends no request 58.
    ASSERT_TRUE(tap(find("btnshangjie", rowOf(34))));  // season 0
    EXPECT_EQ(server().count(58), 0u);

    ts::getChampionshipVsMap::Response map;
    // The map's key is the place in the bracket: entry 4 has to turn up in node t4.
    map.ChampionshipVsMap[4].__set_UserName("Former");
    server().answer(58, map);
    ASSERT_TRUE(tap(find("btnshangjie", rowOf(32))));
    ASSERT_TRUE(settle());
    frame();
    ts::getChampionshipVsMap::Request sent;
    ASSERT_FALSE(server().sent(58).empty());
    ASSERT_TRUE(server().sent(58).back().decode(sent));
    // The bracket is asked for by the championship id, 4, and not by the instance id 32, with
    // season 2 - 1 = 1.
    EXPECT_EQ(sent.ChampionshipId, 4);
    EXPECT_EQ(sent.Season, 1);
    EXPECT_EQ(sent.GuildId, -1);
    auto* chart = dynamic_cast<tq::MenuChart16*>(top());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->getSeason(), 1);
    EXPECT_EQ(chart->getChampionshipName(), "Cup 32");
    EXPECT_FALSE(chart->getIsGuild());
    EXPECT_EQ(textOf("name", find("t4")), "Former");
}

TEST_F(CupListTest, TheHistorySideBarShowsTheLatestRowsFromTheTopOrScrolling) {
    auto* list = openList(threeCups());
    auto history = [](int n) {
        ts::getChampionshipHistory::Response answer;
        for (int i = 0; i < n; ++i) {
            ts::getChampionshipHistory::ChampionshipHistory entry;
            entry.__set_Season(i + 1);
            entry.__set_Name("Edition " + std::to_string(i));
            entry.__set_Stage("Final");
            answer.History.push_back(entry);
        }
        return answer;
    };
    auto* content = dynamic_cast<engine::ui::ScrollView*>(find("lstContent"));
    ASSERT_NE(content, nullptr);
    engine::Node* button = find("onSideBar");
    // The focus starts in the rows; Left hands it to the side bar's button, Right takes it back.
    ASSERT_EQ(focusedNode(), find("btnimagex", rowOf(32)));
    press(Key::Left);
    ASSERT_EQ(focusedNode(), button);
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnimagex", rowOf(32)));
    press(Key::Left);

    server().answer(61, history(5));
    press(Key::Enter);
    ASSERT_TRUE(settle());
    wait(0.5);
    EXPECT_EQ(button->getTag(), tq::MenuChampionships::kSideBarOpen);
    std::vector<float> ys;
    for (engine::Node* row : content->getInnerContainer()->getChildren()) ys.push_back(row->getPositionY());
    // Five rows step down by 105 from 451 to 451 - 4 * 105 = 31, the first entry of the answer on
    // top.
    EXPECT_EQ(ys, (std::vector<float>{451, 346, 241, 136, 31}));
    EXPECT_EQ(textOf("result", content->getInnerContainer()->getChildren()[0]), text(97) + "Final");
    EXPECT_TRUE(seenText("Edition 0"));
    picture("cups-history");

    press(Key::Enter);  // closes
    EXPECT_EQ(button->getTag(), 0);
    // Opening the side bar again sends a new request 61, so the longer answer has to be queued
    // before Enter.
    server().answer(61, history(6));
    press(Key::Enter);
    ASSERT_TRUE(settle());
    ys.clear();
    for (engine::Node* row : content->getInnerContainer()->getChildren()) ys.push_back(row->getPositionY());
    // Six rows make the content scroll. Its height is 105 * 7 = 735, one row more than there are
    // entries, and the rows run from 735 - 105 = 630 down to 105.
    EXPECT_EQ(ys, (std::vector<float>{630, 525, 420, 315, 210, 105}));
    EXPECT_FLOAT_EQ(content->getInnerContainerSize().height, 105.0f * 7);
    (void)list;
}

}  // namespace
