// The reputation ladder as the game-mode hub's ladder button opens it: the reputation each rank
// earns, the player's panel, the opponent, rule and history lists at their places, the collect
// button's pop-in and the collection, the day's challenge limit, the challenge and the remote
// between the buttons and the opponent list.
#include <gtest/gtest.h>

#include "calcMatch_types.h"
#include "framework/TimeUtils.h"
#include "getReputationHistory_types.h"
#include "getReputationOpList_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "receiveReputation_types.h"
#include "screens/hub/MenuGameMode.h"
#include "screens/leagues/MenuLadder.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/ScreenLists.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;
using tq::ScreenType;
namespace ol = clubsim::transport::getReputationOpList;
namespace rh = clubsim::transport::getReputationHistory;

constexpr int kMyId = 1001;

clubsim::structs::structUserBriefBase rival(int id, const std::string& name, int rank) {
    clubsim::structs::structUserBriefBase entry = brief(id, name);
    entry.__set_ReputationRank(rank);
    return entry;
}

// The server's answers are queued before the screens that ask for them open. ladder() builds the
// list answer from user(), so a test sets the user's fields before calling it; openLadder then
// queues that answer and walks in from the main menu.
class LadderTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // Allowances are listed by VIP level, so with the VIP 1 set below the club may make 5
        // challenges a day, which is the 5 in "2/5".
        setAllowances({3, 5});
        // The rank is the index into this table: rank 1 earns 60, rank 2 earns 50 and rank 3 earns
        // 40.
        store().getGlobalVals().__set_ReputationGot({0, 60, 50, 40});
        user().__set_Level(static_cast<int16_t>(kReputationLimit + 2));
        user().__set_VIP(1);
        user().__set_Name("My Club");
    }

    // Builds one VIP entry per allowance in the given order, so the position in the list is the
    // VIP level. The count is narrowed to int8_t, which keeps allowances to 127 at most.
    void setAllowances(const std::vector<int>& allowances) {
        std::vector<clubsim::structs::structVipItem> table;
        for (int allowance : allowances) {
            clubsim::structs::structVipItem item;
            item.__set_ReputationCount(static_cast<int8_t>(allowance));
            table.push_back(item);
        }
        store().getGlobalVals().__set_VIPDef(table);
    }

    // The opponent list's answer with the user record of the test (rank, reputation, countdown).
    ol::Response ladder(const std::vector<clubsim::structs::structUserBriefBase>& rivals, int rank = 4,
                        int reputation = 120, int nextTime = 3600) {
        ol::Response answer;
        answer.__set_ReputationOpList(rivals);
        // This is a copy of the user record, so a later change to user() does not reach an answer
        // already built; a challenge count meant for the answer has to be set before ladder() is
        // called.
        clubsim::structs::Userbase base = user();
        base.__set_ReputationRank(rank);
        base.__set_Reputation(reputation);
        // 0 means that the collection is due; a larger value is the countdown in seconds.
        base.__set_NextReputationTime(nextTime);
        answer.__set_UserBase(base);
        return answer;
    }

    // From the main menu: its mode button, then the game-mode hub's ladder button, with the
    // opponent list's answer queued (none: a failed transport).
    tq::MenuLadder* openLadder(const ol::Response* answer) {
        tq::MenuMain* hub = openHub();
        pressHubButton(hub, "btnMode");
        settle();
        auto* modes = dynamic_cast<tq::MenuGameMode*>(top());
        if (!modes) {
            // The function returns a pointer, so a fatal ASSERT, which works only in functions
            // returning void, cannot be used here. The failure is recorded and the null result
            // stops the caller at its own ASSERT.
            ADD_FAILURE() << "the game modes did not open";
            return nullptr;
        }
        if (answer) server().answer(tq::MenuLadder::kOpListCode, *answer);
        for (const auto& entry : modes->getKeyState().getButtons()) {
            if (entry.second.node == find("btnLadder")) KeyMgr::pressEntry(entry.second);
        }
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuLadder*>(top());
    }

    // The rule bar and the history bar each hold a list called "lstContent", so the bar has to be
    // given as root to reach the right one. Null comes back for a missing node as well as for one
    // that is not a ScrollView.
    engine::ui::ScrollView* view(const char* name, engine::Node* root = nullptr) {
        return dynamic_cast<engine::ui::ScrollView*>(find(name, root));
    }

    // The history bar is the first child of its holder; the result is null when the holder is
    // missing or still empty.
    engine::Node* rightBar(tq::MenuLadder* ladder) {
        engine::Node* holder = find("sbRight", ladder);
        return holder && !holder->getChildren().empty() ? holder->getChildren().front() : nullptr;
    }
    engine::Node* leftBar(tq::MenuLadder* ladder) {
        engine::Node* holder = find("sbLeft", ladder);
        return holder && !holder->getChildren().empty() ? holder->getChildren().front() : nullptr;
    }

    // Names come in the list's child order, which is not always top to bottom: six opponents are
    // built from the lowest row upwards.
    std::vector<std::string> rowNames(engine::ui::ScrollView* list, const char* layout) {
        std::vector<std::string> names;
        for (engine::Node* row : testsupport::rowsOf(list, layout)) names.push_back(textOf("name", row));
        return names;
    }
    std::vector<float> rowPlaces(engine::ui::ScrollView* list, const char* layout) {
        std::vector<float> places;
        for (engine::Node* row : testsupport::rowsOf(list, layout)) places.push_back(row->getPositionY());
        return places;
    }
};

// getReputationByRank is static, so the table in the store is enough and no screen is opened. With
// {0, 60, 50}, rank 9 is past the end and takes the last entry, 50; rank -1 and an empty table
// both give 0.
TEST_F(LadderTest, ReputationPerCollectionByRank) {
    const struct {
        const char* what;
        std::vector<int16_t> table;
        int rank;
        int expected;
    } cases[] = {
        {"no rank", {0, 60, 50}, -1, 0},        {"inside the table", {0, 60, 50}, 1, 60},
        {"the last entry", {0, 60, 50}, 2, 50}, {"past the end: the last entry", {0, 60, 50}, 9, 50},
        {"an empty table", {}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().getGlobalVals().__set_ReputationGot(c.table);
        EXPECT_EQ(tq::MenuLadder::getReputationByRank(c.rank), c.expected);
    }
}

// Rank 12 lies past the four entries set in SetUp and so earns the last one, 40. A rank of -1
// shows text 266 and a bonus of 0, and the countdown gives way to the noPop node.
TEST_F(LadderTest, ThePanelShowsTheRankItsReputationAndTheDaysChallenges) {
    const struct {
        const char* what;
        int rank;
        std::string rankText;
        int bonus;
        bool earns;
    } cases[] = {
        {"ranked", 2, tq::textWith(265, 2), 50, true},
        {"past the table", 12, tq::textWith(265, 12), 40, true},
        {"not ranked", -1, text(266), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user().__set_ReputationCount(2);
        const ol::Response answer = ladder({}, c.rank, 345, 3661);
        tq::MenuLadder* screen = openLadder(&answer);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(server().count(tq::MenuLadder::kOpListCode), 1u);
        EXPECT_EQ(textOf("name"), "My Club");
        EXPECT_EQ(textOf("rank"), c.rankText);
        EXPECT_EQ(textOf("popularity"), tq::textWith(267, 345));
        EXPECT_EQ(textOf("popularityBonus"), tq::textWith(268, c.bonus));
        EXPECT_EQ(textOf("challengeRemain"), "2/5");
        EXPECT_TRUE(seenText("2/5"));
        EXPECT_TRUE(seenText(c.rankText));
        EXPECT_EQ(shown("noPop"), !c.earns);
        EXPECT_EQ(shown("nextNode"), c.earns);
        EXPECT_FALSE(shown("btnRecieve"));
        if (c.earns) {
            EXPECT_EQ(textOf("nextTime"), QuorvelLib::timeSnap2String(3661));
        }
        EXPECT_TRUE(shown("nodeTop")) << "no opponents";
        EXPECT_TRUE(seen("noOpponents"));
        // Two Backs leave the ladder and the game modes, so that the next case can start from the
        // main menu again.
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
        server().forgetSent();
    }
}

// Rows are 105 apart. Three are built in reverse from the top of a height of 464: C at 464 - 105 =
// 359, A at 149. Six are built as sent from the bottom: A at 0, F at 525 in a height of 6 * 105 =
// 630. Either way the last entry sent stands highest.
TEST_F(LadderTest, OpponentRowsStandWithTheServersLastEntryOnTop) {
    const struct {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> built;  // in the list's child order
        std::vector<float> places;
        float innerHeight;
    } cases[] = {
        {"three: reversed", {"A", "B", "C"}, {"C", "B", "A"}, {359, 254, 149}, 464},
        {"six: as sent",
         {"A", "B", "C", "D", "E", "F"},
         {"A", "B", "C", "D", "E", "F"},
         {0, 105, 210, 315, 420, 525},
         630},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<clubsim::structs::structUserBriefBase> rivals;
        // Ids count up from 3000 while ranks count down from 10, so C is club 3002 at rank 8. The
        // last entry sent therefore has the best rank and belongs on top.
        for (size_t i = 0; i < c.names.size(); ++i)
            rivals.push_back(rival(3000 + int(i), c.names[i], int(10 - i)));
        const ol::Response answer = ladder(rivals);
        tq::MenuLadder* screen = openLadder(&answer);
        ASSERT_NE(screen, nullptr);
        engine::ui::ScrollView* list = view("lstPlayers");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(rowNames(list, tq::MenuLadder::kOpponentRow), c.built);
        EXPECT_EQ(rowPlaces(list, tq::MenuLadder::kOpponentRow), c.places);
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, c.innerHeight);
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 475);
        EXPECT_FALSE(shown("nodeTop"));
        const auto rows = testsupport::rowsOf(list, tq::MenuLadder::kOpponentRow);
        EXPECT_EQ(rows.front()->getTag(), c.names.size() > 4 ? 3000 : 3002)
            << "a row is tagged with its club's id";
        EXPECT_EQ(textOf("rank", rows.front()), c.names.size() > 4 ? "10" : "8");
        EXPECT_EQ(store().getId2Profile()[3000], "avatar_10000.png");
        EXPECT_EQ(screen->getOpListFocus().getButtons().size(), c.names.size());
        EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
        picture("ladder-opponents-" + std::to_string(c.names.size()));
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
    }
}

TEST_F(LadderTest, AnAnswerOfAHundredThousandOpponentsShowsTheFirstFiveHundred) {
    std::vector<clubsim::structs::structUserBriefBase> rivals;
    for (int i = 0; i < 100000; ++i) rivals.push_back(rival(3000 + i, "Rival " + std::to_string(i), i + 1));
    const ol::Response answer = ladder(rivals);
    tq::MenuLadder* screen = openLadder(&answer);
    ASSERT_NE(screen, nullptr);
    engine::ui::ScrollView* list = view("lstPlayers");
    ASSERT_NE(list, nullptr);
    // The rows made and the controls registered are the cap's, not the answer's.
    const auto rows = testsupport::rowsOf(list, tq::MenuLadder::kOpponentRow);
    EXPECT_EQ(rows.size(), tq::kMaxAnswerRows);
    EXPECT_EQ(screen->getOpListFocus().getButtons().size(), tq::kMaxAnswerRows);
    EXPECT_EQ(rows.front()->getTag(), 3000) << "the answer's first entries";
    // With the cap at 500, the last row is club 3000 + 500 - 1 = 3499, and the inner height is 105
    // * 500 = 52500.
    EXPECT_EQ(rows.back()->getTag(), 3000 + int(tq::kMaxAnswerRows) - 1);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 105.0f * float(tq::kMaxAnswerRows));
    EXPECT_TRUE(logged("ladder opponents: 100000 entries, the first 500 shown"));
    // A frame draws the rows in view, not the five hundred.
    frame();
    int namesDrawn = 0;
    // This counts draw entries that belong to a row node itself, not to its labels. The bounds are
    // loose: at least one row has to be drawn, and eight rows already span 840.
    for (const engine::DrawEntry& e : testsupport::DrawLogReader().onScreen()) {
        for (engine::Node* row : rows)
            if (e.node == row) ++namesDrawn;
    }
    EXPECT_GE(namesDrawn, 1);
    EXPECT_LE(namesDrawn, 8);
}

// Rows are 40 apart with the table's first entry on top. Eight start at 344 - 40 = 304 and end at
// 24; nine stand at 40 * (9 - index) in a height of 40 * 10 = 400. The table of twenty follows the
// same rule as nine, with a height of 40 * 21 = 840.
TEST_F(LadderTest, RuleRowsAreBuiltAsTheyScrollIntoView) {
    const struct {
        int n;
        std::vector<float> places;
        float innerHeight;
    } cases[] = {
        {8, {304, 264, 224, 184, 144, 104, 64, 24}, 344},
        {9, {360, 320, 280, 240, 200, 160, 120, 80, 40}, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<int16_t> table;
        for (int i = 0; i < c.n; ++i) table.push_back(int16_t(100 - 10 * i));
        store().getGlobalVals().__set_ReputationGot(table);
        const ol::Response answer = ladder({});
        tq::MenuLadder* screen = openLadder(&answer);
        ASSERT_NE(screen, nullptr);
        engine::ui::ScrollView* list = view("lstContent", leftBar(screen));
        ASSERT_NE(list, nullptr);
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, c.innerHeight);
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 236);
        EXPECT_EQ(rowPlaces(list, tq::MenuLadder::kRuleRow), c.places);
        const auto rows = testsupport::rowsOf(list, tq::MenuLadder::kRuleRow);
        ASSERT_EQ(rows.size(), size_t(c.n));
        for (engine::Node* row : rows) {
            // A row's tag is its index in the table and so the rank it names. The last row uses
            // text 271 in place of 270: with eight entries that is the row for rank 7.
            const int i = row->getTag();
            EXPECT_EQ(textOf("rank", row), tq::textWith(i == c.n - 1 ? 271 : 270, i))
                << "the last entry stands for every rank below";
            EXPECT_EQ(textOf("rep", row), std::to_string(100 - 10 * i));
        }
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
    }

    // A long table is built as it scrolls into view, each row once; the bar slides in and out.
    std::vector<int16_t> table(20, 5);
    store().getGlobalVals().__set_ReputationGot(table);
    const ol::Response answer = ladder({});
    tq::MenuLadder* screen = openLadder(&answer);
    ASSERT_NE(screen, nullptr);
    std::vector<float> places;
    for (int i = 0; i < 20; ++i) places.push_back(40.0f * float(20 - i));
    screen->getKeyState().setkeybyname("zuo");
    press(Key::Enter);
    wait(1.0);
    EXPECT_TRUE(seenText(tq::textWith(270, 0))) << "the bar slid in";
    testsupport::expectLazyList(view("lstContent", leftBar(screen)), tq::MenuLadder::kRuleRow, places,
                                engine::Size(236, 840));
    // The focus is still on "zuo", so the same key that opened the bar now closes it.
    press(Key::Enter);
    wait(1.0);
    EXPECT_FALSE(seenText(tq::textWith(270, 0)));
    // Opening the rule bar sends no history request; its rows come from the table in the store.
    EXPECT_EQ(server().count(tq::MenuLadder::kHistoryCode), 0u);
}

// Logs stand in the order sent, the first on top and 105 apart. Five start at 556 - 105 = 451 and
// end at 31; six stand at 105 * (6 - index) in a height of 735.
TEST_F(LadderTest, TheHistoryBarShowsEachMatchsAgeAndSlidesIn) {
    const struct {
        int n;
        std::vector<float> places;
        float innerHeight;
    } cases[] = {
        {5, {451, 346, 241, 136, 31}, 556},
        {6, {630, 525, 420, 315, 210, 105}, 735},
    };
    // The ages sit around the changes of unit: 59 and 60 seconds, one hour, two hours with and
    // without an extra minute, and just over a day. The five-row case leaves out the last one,
    // 3600.
    const int ages[] = {90000, 7200, 59, 7260, 60, 3600};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const ol::Response answer = ladder({});
        tq::MenuLadder* screen = openLadder(&answer);
        ASSERT_NE(screen, nullptr);
        rh::Response history;
        for (int i = 0; i < c.n; ++i) {
            rh::MatchLog log;
            log.__set_MatchId(70 + i);
            // The server sends a time, not an age; taking the age off kStartTime lets the row be
            // compared with formatTimeGapString of that same age.
            log.__set_MatchTime(int32_t(kStartTime - ages[i]));
            log.__set_IsMyAttack(i % 2 == 0);
            log.__set_opName("Rival " + std::to_string(i));
            log.__set_MatchMessage("Won 2:1");
            history.MatchLogList.push_back(log);
        }
        // The history is asked for when the bar opens, not when the ladder does, so its answer is
        // queued just before the press.
        server().answer(tq::MenuLadder::kHistoryCode, history);
        screen->getKeyState().setkeybyname("you");
        press(Key::Enter);
        settle();
        wait(1.0);
        engine::ui::ScrollView* list = view("lstContent", rightBar(screen));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(rowPlaces(list, tq::MenuLadder::kHistoryRow), c.places);
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, c.innerHeight);
        const auto rows = testsupport::rowsOf(list, tq::MenuLadder::kHistoryRow);
        ASSERT_EQ(rows.size(), size_t(c.n));
        for (int i = 0; i < c.n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(textOf("time", rows[size_t(i)]), QuorvelLib::formatTimeGapString(ages[i]))
                << "the match's server time as time ago";
            EXPECT_EQ(shown("attack", rows[size_t(i)]), i % 2 == 0);
            EXPECT_EQ(shown("defend", rows[size_t(i)]), i % 2 != 0);
            EXPECT_EQ(rows[size_t(i)]->getTag(), 70 + i);
        }
        EXPECT_TRUE(seenText("Rival 0")) << "the bar slid in";
        EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
        picture("ladder-history-" + std::to_string(c.n));
        EXPECT_EQ(find("onSideBar", rightBar(screen))->getTag(), tq::MenuLadder::kBarOpen);
        // Closing asks nothing; opening again asks again.
        press(Key::Enter);
        wait(1.0);
        EXPECT_FALSE(seenText("Rival 0"));
        EXPECT_EQ(server().count(tq::MenuLadder::kHistoryCode), 1u);
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
        server().forgetSent();
    }
}

TEST_F(LadderTest, TheCollectButtonPopsInOnceAndACollectionFocusesTheExchange) {
    const ol::Response due = ladder({rival(3001, "Above", 3)}, 4, 100, 0);
    tq::MenuLadder* screen = openLadder(&due);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(shown("btnRecieve")) << "the countdown has run out";
    engine::Node* button = find("btnRecieve");
    EXPECT_GT(button->getNumberOfRunningActions(), 0u) << "popping in";
    wait(1.0);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_TRUE(seen("btnRecieve"));
    EXPECT_FALSE(shown("nextNode"));

    // The focus in the opponent list; a collection moves it to the exchange once the list is in.
    screen->getKeyState().setkeybyname("btnRecieve");
    EXPECT_EQ(focusName(), "btnRecieve");
    clubsim::transport::receiveReputation::Response collected;
    collected.__set_ReputationGot(50);
    server().answer(tq::MenuLadder::kCollectCode, collected);
    // A collection is followed by a fresh request for the list, so two answers are queued in that
    // order. The new list brings a reputation of 100 + 50 = 150 and again a countdown of 0, which
    // keeps the button visible.
    server().answer(tq::MenuLadder::kOpListCode, ladder({rival(3001, "Above", 3)}, 4, 150, 0));
    press(Key::Enter);
    settle();
    frame();
    EXPECT_EQ(server().count(tq::MenuLadder::kOpListCode), 2u);
    EXPECT_EQ(riseUpText(screen), tq::textWith(269, 50));
    EXPECT_EQ(focusName(), "btnExchange");
    EXPECT_EQ(textOf("popularity"), tq::textWith(267, 150));
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u) << "a visible button does not pop in again";
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    // A countdown that starts again hides it.
    server().answer(tq::MenuLadder::kOpListCode, ladder({}, 4, 150, 100));
    screen->getLadderInfo();
    settle();
    frame();
    EXPECT_FALSE(shown("btnRecieve"));
    EXPECT_TRUE(shown("nextNode"));
}

// VIP 1 allows 5 challenges a day. With 5 used, Enter on a row ends in a dialog with text 263 and
// no request; with 4 used the request goes out.
TEST_F(LadderTest, ChallengesStopAtTheDaysLimitAndAChallengeGoesOutOnce) {
    user().__set_ReputationCount(5);
    const ol::Response answer = ladder({rival(3001, "Above", 3)});
    tq::MenuLadder* screen = openLadder(&answer);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("challengeRemain"), "5/5");
    press(Key::Right);  // from "btnExchange" into the list
    ASSERT_TRUE(screen->getOpListFocus().isInstalled());
    press(Key::Enter);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(263));
    EXPECT_EQ(server().count(tq::MenuLadder::kChallengeCode), 0u);
    pressDialogButton(40);
    settle();
    frame();
    ASSERT_EQ(top(), screen);

    // One below the limit: the challenge goes out once in the ladder mode against the row's club.
    user().__set_ReputationCount(4);
    clubsim::transport::calcMatch::Response match;
    match.__set_Result(0x40);
    match.MatchResult.__set_Score0(1);
    match.MatchResult.__set_Score1(0);
    clubsim::structs::Goods prize;
    prize.__set_Id(5001);
    prize.__set_UniqueID(880001);
    prize.__set_Quantity(1);
    match.GoodsGot.push_back(prize);
    // The answer carries a whole user record with the new count of 5, which is what turns the
    // panel's text to "5/5" at the end.
    clubsim::structs::Userbase after = user();
    after.__set_ReputationCount(5);
    match.__set_UserBase(after);
    // Holding the answer keeps the first challenge pending, so the second Enter arrives while it
    // is still out and must have no effect.
    server().answerHeld(tq::MenuLadder::kChallengeCode, match);
    screen->getOpListFocus().setkeybyname("");
    press(Key::Enter);
    ASSERT_TRUE(untilHeld(1));
    press(Key::Enter);
    EXPECT_TRUE(screen->isChallengePending());
    EXPECT_TRUE(loadingShown());
    server().http().releaseAll();
    settle();
    ASSERT_EQ(server().count(tq::MenuLadder::kChallengeCode), 1u) << "a second press sends nothing";
    clubsim::transport::calcMatch::Request sent;
    ASSERT_TRUE(server().sent(tq::MenuLadder::kChallengeCode).at(0).decode(sent));
    EXPECT_EQ(static_cast<int>(sent.MatchMode),
              static_cast<int>(clubsim::structs::MatchMode::MODE_REPUTATION));
    EXPECT_EQ(sent.TeamId1, 3001);
    EXPECT_EQ(sent.TeamId0, user().Id);
    EXPECT_TRUE(sent.PiecesIDsLocked.empty());
    EXPECT_TRUE(topIs(ScreenType::ScnPreview));
    EXPECT_EQ(static_cast<int>(store().getCurGameMode()),
              static_cast<int>(clubsim::structs::MatchMode::MODE_REPUTATION));
    EXPECT_EQ(store().getBag().count(5001), 1u) << "0x40 counts as 0: the win's goods go into the bag";
    // The match preview is on top by now, so the label is looked up under the ladder screen
    // itself.
    EXPECT_EQ(textOf("challengeRemain", screen), "5/5");
}

TEST_F(LadderTest, TheRemoteMovesBetweenTheButtonsAndTheOpponentList) {
    // The countdown of 0 keeps "btnRecieve" visible, which the walk needs as one of its stops. B
    // is sent last and stands on top, so the list is entered on B and Down leads to A.
    const ol::Response answer = ladder({rival(3001, "A", 3), rival(3002, "B", 2)}, 4, 100, 0);
    tq::MenuLadder* screen = openLadder(&answer);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focusName(), "btnExchange");
    // The opponent list has a focus of its own beside the screen's buttons; it has the remote
    // while it is installed.
    auto inList = [&] { return screen->getOpListFocus().isInstalled(); };
    auto listRow = [&] {
        const buttonInfo* focus = screen->getOpListFocus().getCurButton();
        return focus && focus->node ? textOf("name", focus->node->getParent()) : std::string();
    };
    press(Key::Right);
    ASSERT_TRUE(inList());
    EXPECT_EQ(listRow(), "B") << "the first row registered, at the top";
    EXPECT_TRUE(seen(screen->getOpListFocus().getCurButton()->node));
    press(Key::Down);
    EXPECT_EQ(listRow(), "A");
    press(Key::Down);  // the list's end: the screen has no down of its own
    EXPECT_TRUE(inList());
    press(Key::Left);
    EXPECT_FALSE(inList());
    EXPECT_EQ(focusName(), "btnExchange");
    press(Key::Right);
    EXPECT_EQ(listRow(), "A") << "back where the list's focus was";
    press(Key::Right);
    EXPECT_EQ(focusName(), "you");
    press(Key::Left);
    EXPECT_EQ(focusName(), "btnshengyu");
    press(Key::Up);
    EXPECT_EQ(focusName(), "btnRecieve");
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnshengyu");
    press(Key::Down);
    EXPECT_TRUE(inList());
    // The list is entered again where its focus was, on the lower row A, so the first Up goes to B
    // and only the second leaves the list.
    press(Key::Up);
    press(Key::Up);
    EXPECT_EQ(focusName(), "btnshengyu") << "up past the list's top";
    press(Key::Left);
    EXPECT_EQ(focusName(), "zuo");
    press(Key::Right);
    EXPECT_EQ(focusName(), "btnExchange");
    // A list that comes again while the focus is on its rows gives the focus to the exchange.
    press(Key::Right);
    ASSERT_TRUE(inList());
    // The same rows are sent again, so the focus moves because a list has arrived, not because its
    // content has changed.
    server().answer(tq::MenuLadder::kOpListCode, answer);
    screen->getLadderInfo();
    settle();
    frame();
    EXPECT_FALSE(inList());
    EXPECT_EQ(focusName(), "btnExchange");
    EXPECT_TRUE(seen(focusedNode()));
    press(Key::Up);
    EXPECT_EQ(focusName(), "btnshengyu");
    // The VIP screen and the exchange open from their buttons; back returns to the ladder.
    press(Key::Enter);
    EXPECT_TRUE(topIs(ScreenType::MenuVIP));
    press(Key::Back);
    settle();
    EXPECT_EQ(top(), screen);
    press(Key::Back);
    settle();
    EXPECT_FALSE(topIs(ScreenType::MenuLadder));
}

}  // namespace
