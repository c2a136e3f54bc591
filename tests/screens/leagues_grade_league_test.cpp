// The grade league as the main menu opens it over the two answers it stored: the opening's
// announcement of a grade change, the grade strip with its missing grades, the table sorted by
// rank with its challenge marks, the power bar, the periodic grade-table request and the league
// state after it, the buttons and the remote between the buttons and the table.
#include <gtest/gtest.h>

#include "framework/QvrlWebImage.h"
#include "getGradeLeagues_types.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/leagues/MenuGradeLeague.h"
#include "screens/leagues/MenuGradeLeagueTactics.h"
#include "screens/leagues/MenuLeagueHistory.h"
#include "screens/leagues/MenuLengueGameRule.h"
#include "screens/leagues/MenuLenguegameView.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/TextFormat.h"
#include "userGradeLeague_types.h"

namespace {

using namespace hubtest;
using tq::ScreenType;
namespace gl = clubsim::transport::getGradeLeagues;
namespace ugl = clubsim::transport::userGradeLeague;
using League = tq::MenuGradeLeague;

// Layout of one table row. rows() and the lazy list check recognise the built rows by it, so it
// must name the layout the league builds its rows from.
constexpr const char* kUserRow = "res/uis/ctrls/CtrlGradeLeagueUser.csb";
// The harness's clock and logged-in user.
constexpr int64_t kNow = 1800000000;
constexpr int kPlayer = 1001;

// Three grades under the keys 1 to 3, each key equal to the grade's own id. standing() puts the
// player in grade 2, so both neighbours are in this table unless a test changes the ids.
gl::Response grades() {
    gl::Response answer;
    const char* names[] = {"Harbour Cup", "Coast Cup", "Storm Cup"};
    for (int id = 1; id <= 3; ++id) {
        gl::GradeLeague& grade = answer.GradeLeagues[id];
        grade.__set_GradeId(id);
        grade.__set_Name(names[id - 1]);
        // The bare file name. The strip is expected to show it under res/images/resui/icon/, so id
        // 3 ends up as res/images/resui/icon/grade3.png.
        grade.__set_Icon("grade" + std::to_string(id) + ".png");
        grade.__set_UpgradeHint("Top two of " + std::string(names[id - 1]) + " go up.");
    }
    // The earlier of the two times is a day after the clock, so a test that only waits a few
    // seconds stays clear of the periodic request. The test of that request sets its own times.
    answer.__set_NextStartTime(int32_t(kNow + 86400));
    answer.__set_NextEndTime(int32_t(kNow + 7 * 86400));
    return answer;
}

// Derives the figures from the rank so that a row can be checked by arithmetic, and keeps them
// consistent: matches are wins plus one loss, and the goal difference is goals minus the four
// conceded. Rank 2 gives 3 matches, 2 wins, 12 goals, difference 8 and score 28.
ugl::GradeLeagueUserBrief club(int id, const std::string& name, int rank, bool challenged = false) {
    ugl::GradeLeagueUserBrief entry;
    entry.UserBriefBase.__set_Id(id);
    entry.UserBriefBase.__set_Name(name);
    entry.__set_Rank(rank);
    // Falls as the rank number grows, so rank 1 has the highest score, 29.
    entry.__set_Score(30 - rank);
    entry.__set_MatchCount(int8_t(rank + 1));
    entry.__set_WinCount(int8_t(rank));
    entry.__set_LoseCount(1);
    entry.__set_DrawCount(0);
    entry.__set_GoalCount(int16_t(10 + rank));
    entry.__set_ConcededGoalCount(int16_t(4));
    entry.__set_GoalDiff(int16_t(6 + rank));
    entry.__set_Challenged(challenged);
    return entry;
}

// The player (1001) at rank 2 of a group of n, sent in the order 3, 1, 2, ... (not by rank).
ugl::Response standing(int n = 3) {
    ugl::Response mine;
    mine.__set_GradeId(2);
    mine.__set_PrevGradeId(1);
    mine.__set_NextGradeId(3);
    mine.__set_Power(150);
    mine.__set_MaxPower(400);
    // Tests reach into Leaderboard by position and rely on this order: index 0 is rank 3, index 1
    // is rank 1 and index 2 is the player.
    std::vector<int> order = {3, 1, 2};
    // Ranks beyond the third follow in ascending order: n = 5 gives 3, 1, 2, 4, 5, while n = 3
    // adds nothing.
    for (int rank = 4; rank <= n; ++rank) order.push_back(rank);
    // Cuts the list when n is below 3. With n = 2 only ranks 3 and 1 would remain and the player
    // would be missing.
    order.resize(size_t(n));
    for (int rank : order) {
        // Rank 2 carries the logged-in user's id, by which the league can tell the player's row.
        // Rivals get 2000 plus their rank, so ids never collide and rank 1 is club 2001.
        if (rank == 2)
            mine.Leaderboard.push_back(club(kPlayer, "My Club", 2));
        else
            mine.Leaderboard.push_back(club(2000 + rank, "Rival " + std::to_string(rank), rank));
    }
    return mine;
}

// Each test opens the league through openLeague() and reads the nodes of the screen on top. The
// helpers look nodes up again on every call, because several tests open the league more than once
// and nodes of a closed screen must not be reused.
class GradeLeagueTest : public HubTest {
protected:
    // The main menu's grade league button with the two answers given.
    League* openLeague(const gl::Response& table, const ugl::Response& mine) {
        tq::MenuMain* hub = openHub();
        // Both answers are in place before the button is pressed, so the league opens over these
        // and not over whatever the server would send otherwise.
        server().answer(174, table);
        server().answer(175, mine);
        pressHubButton(hub, "btnGradeLeague");
        settle();
        frame();
        // Null when some other screen is on top, which is why the tests assert the result before
        // using it.
        return dynamic_cast<League*>(top());
    }

    engine::ui::ScrollView* table() { return dynamic_cast<engine::ui::ScrollView*>(find("list")); }
    // Holds the rows built so far. A table of more than three clubs builds lazily, so this can be
    // fewer than the group has.
    std::vector<engine::Node*> rows() { return testsupport::rowsOf(table(), kUserRow); }

    // The built row showing that rank.
    engine::Node* rowOfRank(int rank) {
        // Matches the rank printed in the row and not its place in the list, so the order of the
        // rows stays something a test can check.
        for (engine::Node* row : rows())
            if (textOf("No", row) == std::to_string(rank)) return row;
        // Also the result for a club whose row is not built yet, so callers assert before reading
        // the row.
        return nullptr;
    }

    std::string iconResource(const char* holder) {
        // Searches inside the holder, since each grade of the strip has its own node called icon.
        engine::Node* icon = find("icon", find(holder));
        // Kept apart from "none": a question mark means the icon node is absent, "none" that it is
        // there but holds no web image.
        if (!icon) return "?";
        for (engine::Node* child : icon->getChildren())
            if (auto* image = dynamic_cast<QuorvelLib::QvrlWebImage*>(child))
                return image->getBoundleFilePath();
        return "none";
    }

    // Registration names of the buttons' focus, in key order.
    std::vector<std::string> buttonNames(League* league) {
        std::vector<std::string> names;
        for (const auto& entry : league->getButtonFocus().getButtons()) names.push_back(entry.second.name);
        return names;
    }
};

TEST_F(GradeLeagueTest, OpeningAnnouncesAGradeChange) {
    const struct {
        int change;
        bool announced, op0, shine;
        std::string upgrade;
    } cases[] = {
        {0, false, true, false, ""},
        {1, true, true, true, tq::textWith(1577, std::string("Coast Cup"))},
        {2, true, false, false, tq::textWith(1578, std::string("Coast Cup"))},
    };
    // Every case opens the league afresh and leaves it with Back at the end, so nothing of one
    // announcement carries over to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ugl::Response mine = standing();
        mine.__set_GradeChange(int8_t(c.change));
        League* league = openLeague(grades(), mine);
        ASSERT_NE(league, nullptr);
        // Gives the opening time to run before the nodes are read.
        wait(1.5);
        EXPECT_EQ(shown("announce"), c.announced) << "openMode_" << (c.change > 0 ? 1 : 0);
        EXPECT_EQ(find("OP0")->isVisible(), c.op0);
        EXPECT_EQ(find("rotateShine")->isVisible(), c.shine);
        EXPECT_EQ(textOf("upgrade"), c.upgrade);
        // The announced name is that of the player's present grade, id 2, for a rise and a fall
        // alike.
        EXPECT_EQ(textOf("gradeName"), c.change == 0 ? "" : "Coast Cup");
        if (c.announced) EXPECT_TRUE(seenText(c.upgrade));
        auto* background = dynamic_cast<engine::Sprite*>(find("Sprite_14"));
        ASSERT_NE(background, nullptr);
        // The comparison yields true when the name is found, so this demands the picture 10100.png
        // for change 1 and its absence for 0 and 2.
        EXPECT_EQ(background->getTexturePath().find("10100.png") != std::string::npos, c.change == 1);
        if (c.shine) {
            // Two readings a second apart, because visibility alone would not show that the shine
            // is animated.
            const float before = find("rotateShine")->getRotation();
            wait(1.0);
            EXPECT_NE(find("rotateShine")->getRotation(), before) << "the shine turns";
        }
        EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
        picture("grade-league-opening-" + std::to_string(c.change));
        press(Key::Back);
        settle();
    }
}

// A grade the table lacks shows the placeholder picture and no name, and takes no focus.
TEST_F(GradeLeagueTest, TheGradeStripShowsMissingGradesAsPlaceholders) {
    const struct {
        const char* what;
        int prev, next;
        std::vector<std::string> focus;
    } cases[] = {
        {"the lowest grade", 0, 3, {"curGrade", "nextGrade"}},
        {"the highest grade", 1, 0, {"curGrade", "preGrade"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The player's grade stays 2 in both cases. Only a neighbour's id is set to 0, a key that
        // grades() never fills, and that makes it missing.
        ugl::Response mine = standing();
        mine.__set_PrevGradeId(c.prev);
        mine.__set_NextGradeId(c.next);
        League* league = openLeague(grades(), mine);
        ASSERT_NE(league, nullptr);
        // Exactly one neighbour is missing in each case, so a zero previous id is enough to tell
        // which holder must show the placeholder and which a real grade.
        const char* missing = c.prev == 0 ? "preGrade" : "nextGrade";
        const char* found = c.prev == 0 ? "nextGrade" : "preGrade";
        EXPECT_EQ(iconResource(missing), "res/images/resui/icon/30097.png");
        EXPECT_FALSE(shown("name", find(missing)));
        EXPECT_EQ(iconResource(found),
                  c.prev == 0 ? "res/images/resui/icon/grade3.png" : "res/images/resui/icon/grade1.png");
        EXPECT_EQ(textOf("name", find(found)), c.prev == 0 ? "Storm Cup" : "Harbour Cup");
        EXPECT_EQ(textOf("last", find("nextGrade")), c.next == 0 ? "Previous grade" : "Next grade");

        engine::Node* current = find("curGrade");
        EXPECT_EQ(iconResource("curGrade"), "res/images/resui/icon/grade2.png");
        EXPECT_EQ(textOf("name", current), "Coast Cup");
        EXPECT_EQ(textOf("target", current), "Top two of Coast Cup go up.");
        EXPECT_FALSE(shown("last", current));
        EXPECT_TRUE(shown("current", current));
        // The detail button's tag carries the grade id, here the player's grade 2.
        EXPECT_EQ(find("btnGradeDetail", current)->getTag(), 2);

        // The four buttons register first and the grades after them, the current one ahead of its
        // neighbour. The vectors are compared whole, so order counts too.
        std::vector<std::string> expected = {"btnFormation", "btnStatus", "btnHistory", "btnRule"};
        expected.insert(expected.end(), c.focus.begin(), c.focus.end());
        EXPECT_EQ(buttonNames(league), expected) << "only found grades take the focus";
        EXPECT_EQ(focusName(), "btnFormation");
        // Up from btnFormation leads to the previous grade. When that one is missing it is no
        // target, and the focus stays where it was.
        press(Key::Up);
        EXPECT_EQ(focusName(), c.prev == 0 ? "btnFormation" : "preGrade");
        EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
        press(Key::Back);
        settle();
    }
}

TEST_F(GradeLeagueTest, TheTableShowsTheGroupByRankAtItsPlaces) {
    // Rows stand 100 apart. Three keep the laid-out inner height of 325 with the top row at 225.
    // Five need 100 × (5 + 1) = 600, with the top row at 500 and the last at 100.
    const struct {
        int n;
        std::vector<float> places;
        engine::Size inner;
    } cases[] = {
        {3, {225, 125, 25}, engine::Size(915, 325)},
        {5, {500, 400, 300, 200, 100}, engine::Size(915, 600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        League* league = openLeague(grades(), standing(c.n));
        ASSERT_NE(league, nullptr);
        // The two sizes are built differently: more than three rows come as they scroll into view,
        // up to three stand at once after a frame.
        if (c.n > 3) {
            testsupport::expectLazyList(table(), kUserRow, c.places, c.inner);
        } else {
            frame();
            EXPECT_EQ(rows().size(), 3u) << "all built at once";
            EXPECT_EQ(table()->getInnerContainerSize(), c.inner) << "as laid out";
        }
        // Row i shows the i-th club by rank, whatever order the server sent.
        for (int rank = 1; rank <= c.n; ++rank) {
            // By now every row must be built, also in the lazy case, or the lookup returns null.
            engine::Node* row = rowOfRank(rank);
            ASSERT_NE(row, nullptr) << rank;
            EXPECT_FLOAT_EQ(row->getPositionY(), c.places[size_t(rank - 1)]);
            EXPECT_EQ(row->getTag(), rank - 1);
        }
        engine::Node* mine = rowOfRank(2);
        EXPECT_EQ(textOf("name", mine), "My Club");
        // The figures club() derives for rank 2: 2 + 1 matches, 10 + 2 goals, 6 + 2 difference, 30
        // - 2 score.
        const std::vector<std::pair<const char*, std::string>> figures = {
            {"matchs", "3"}, {"win", "2"},    {"lose", "1"},     {"draw", "0"},
            {"goal", "12"},  {"fumble", "4"}, {"goalDiff", "8"}, {"score", "28"}};
        for (const auto& [name, value] : figures) EXPECT_EQ(textOf(name, mine), value) << name;
        EXPECT_EQ(textOf("rank"), "2") << "the player's rank beside the table";
        EXPECT_EQ(textOf("points"), "28");
        EXPECT_EQ(league->getAllRows().size(), size_t(c.n));
        press(Key::Down);
        EXPECT_TRUE(seen(focusedNode())) << "the focus on the first row";
        EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
        picture("grade-league-table-" + std::to_string(c.n));
        press(Key::Back);
        settle();
    }
}

TEST_F(GradeLeagueTest, OnlyUnchallengedOpponentsShowTheChallengeMark) {
    const struct {
        const char* what;
        int result;
        bool rivalMark;
    } cases[] = {
        {"result 0", 0, true},
        {"result 1: no challenge now", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ugl::Response mine = standing();
        // The result applies to the whole league, while Challenged belongs to one club. An
        // opponent's challenge mark needs result 0 and a club not challenged yet.
        mine.__set_Result(int8_t(c.result));
        mine.Leaderboard[0].__set_Challenged(true);  // rank 3, challenged already
        League* league = openLeague(grades(), mine);
        ASSERT_NE(league, nullptr);
        frame();
        engine::Node* played = rowOfRank(3);
        engine::Node* open = rowOfRank(1);
        engine::Node* me = rowOfRank(2);
        // Later lookups search inside these rows, so all three must exist first.
        ASSERT_TRUE(played && open && me);
        EXPECT_TRUE(seen(find("tiaozhan", played)));
        EXPECT_FALSE(shown("Challange", played));
        EXPECT_EQ(shown("Challange", open), c.rivalMark);
        if (c.rivalMark) EXPECT_TRUE(seen(find("Challange", open)));
        EXPECT_FALSE(shown("tiaozhan", open));
        EXPECT_FALSE(shown("Challange", me)) << "never the player's own row";
        EXPECT_FALSE(shown("emptyMsg"));
        press(Key::Back);
        settle();
    }
}

TEST_F(GradeLeagueTest, ResultFortyShowsTheServersMessageInsteadOfTheTable) {
    // The answer still carries three clubs, so an empty table below comes from the result and not
    // from a lack of entries.
    ugl::Response mine = standing();
    mine.__set_Result(40);
    mine.__set_Message("The league rests this week.");
    League* league = openLeague(grades(), mine);
    ASSERT_NE(league, nullptr);
    frame();
    EXPECT_TRUE(seenText("The league rests this week."));
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(league->getAllRows().empty());
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnFormation") << "an empty table takes no focus";
}

TEST_F(GradeLeagueTest, ThePowerBarShowsThePowerAgainstItsMaximum) {
    // The percentage loses its fraction: 150 of 400 is 37.5 and shows as 37, 1 of 400 is 0.25 and
    // shows as 0. A maximum of 0 gives an empty bar. The effect depends on the power alone, so it
    // shows with 150 of 0 but not with 0 of 400.
    const struct {
        int power, maxPower;
        float percent;
        bool effect;
    } cases[] = {
        {150, 400, 37.0f, true},
        {150, 0, 0.0f, true},
        {0, 400, 0.0f, false},
        {1, 400, 0.0f, true},  // the least power there is still shows its effect
        {1, 1, 100.0f, true},  // the least maximum there is still draws the bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        ugl::Response mine = standing();
        mine.__set_Power(c.power);
        mine.__set_MaxPower(c.maxPower);
        League* league = openLeague(grades(), mine);
        ASSERT_NE(league, nullptr);
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find("powerBar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.percent);
        EXPECT_EQ(shown("powerEffect"), c.effect);
        if (c.effect) EXPECT_TRUE(seenText(tq::textWith(1579, c.power)));
        press(Key::Back);
        settle();
    }
}

// At the earlier of the next start and end the grade table is asked for once, a transport
// failure asks again a second later, and the league state follows the grade table.
TEST_F(GradeLeagueTest, TheNextPhaseAsksForTheGradeTableOnceThenTheLeagueState) {
    gl::Response table = grades();
    const int32_t change = int32_t(kStartTime) + 3600;
    // The end comes a minute before the start, so the request has to follow the end here. A league
    // that watched only the start would not ask when the clock reaches the change.
    table.__set_NextStartTime(change + 60);
    table.__set_NextEndTime(change);
    League* league = openLeague(table, standing(3));
    ASSERT_NE(league, nullptr);
    // Opening the league already used both requests. Clearing the record lets the counts below
    // start from zero.
    server().forgetSent();
    setNow(change - 1);
    // Three waits of a second give the periodic check several chances to ask too early.
    for (int second = 0; second < 3; ++second) {
        wait(1.0);
        settle();
    }
    EXPECT_EQ(server().count(174), 0u) << "before the phase changes";

    press(Key::Down);  // the focus stands in the table when it is rebuilt
    ASSERT_TRUE(league->getListFocus().isInstalled());
    setNow(change);
    // Set before stepping on, so that the first request is the one that fails. It still counts as
    // sent.
    server().failNext(174);
    ASSERT_TRUE(stepUntil([this] { return server().count(174) == 1; }));
    settle();
    EXPECT_EQ(server().count(175), 0u) << "nothing follows a failed transport";
    EXPECT_FALSE(league->isLeagueDataRequested());

    // Both new times lie beyond the clock, the nearer by a week, so the fresh table gives no
    // reason of its own to ask again.
    gl::Response next = grades();
    next.__set_NextStartTime(change + 7 * 86400);
    next.__set_NextEndTime(change + 14 * 86400);
    // Registered after the failure and before the retry, so the second request is the one that
    // gets this table.
    server().answer(174, next);
    // Five clubs in place of three and a power of 60 in place of 150 make the new state
    // distinguishable from the old one in both table and bar: 60 of 400 is 15 percent.
    ugl::Response weaker = standing(5);
    weaker.__set_Power(60);  // of 400: the bar and its label follow the league's own answer
    server().answer(175, weaker);
    ASSERT_TRUE(stepUntil([this] { return server().count(175) == 1; }));
    settle();
    frame();
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(find("powerBar"))->getPercent(), 15.0f);
    EXPECT_TRUE(seenText(tq::textWith(1579, 60)));
    EXPECT_FALSE(seenText(tq::textWith(1579, 150)));
    // One failed request and one that succeeded.
    ASSERT_EQ(server().count(174), 2u) << "asked again after the failure";
    // Decodes the request as sent: it fetches the leaderboard and both logs but leaves the grade
    // change flag uncleared.
    ugl::Request asked;
    ASSERT_TRUE(server().sent(175).front().decode(asked));
    EXPECT_FALSE(asked.ClearGradeChangeFlag);
    EXPECT_TRUE(asked.FetchLeaderboard && asked.FetchMatchLog && asked.FetchGradeChangeLog);
    EXPECT_EQ(store().getGradLeagues().NextEndTime, change + 14 * 86400);
    EXPECT_EQ(league->getAllRows().size(), 5u) << "the new table";
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(focusName(), "btnFormation") << "the focus left the rows that went";

    // Once per screen, also when the next change comes.
    setNow(change + 30 * 86400);
    // The clock is now past the new start and end as well, 7 and 14 days after the change, and the
    // count must still stay at two.
    for (int second = 0; second < 3; ++second) {
        wait(1.0);
        settle();
    }
    EXPECT_EQ(server().count(174), 2u);
}

TEST_F(GradeLeagueTest, TheRemoteMovesBetweenTheButtonsAndTheTable) {
    League* league = openLeague(grades(), standing(3));
    ASSERT_NE(league, nullptr);
    // Each key is pressed in turn and the focus compared with the name at the same position. Up
    // from btnHistory reaches the current grade, and Down from the next grade comes back on
    // btnRule.
    testsupport::expectFocusOrder([this](Key key) { press(key); }, [this] { return focusName(); },
                                  {Key::Right, Key::Right, Key::Up, Key::Right, Key::Down},
                                  {"btnStatus", "btnHistory", "curGrade", "nextGrade", "btnRule"});
    // Moves off btnRule so that the return from the table below shows the button being remembered.
    press(Key::Left);
    EXPECT_EQ(focusName(), "btnHistory");
    press(Key::Down);
    ASSERT_TRUE(league->getListFocus().isInstalled());
    // The focus sits on a control inside the row, so its parent is what gets compared.
    EXPECT_EQ(focusedNode()->getParent(), rowOfRank(1)) << "the table's first row";
    press(Key::Down);
    EXPECT_EQ(focusedNode()->getParent(), rowOfRank(2));
    // The first Up goes from the second row to the first, the next one leaves the table.
    press(Key::Up);
    press(Key::Up);
    EXPECT_FALSE(league->getListFocus().isInstalled());
    EXPECT_EQ(focusName(), "btnHistory") << "back on the button last focused";
}

TEST_F(GradeLeagueTest, AChallengeOpensTheMatchChoiceAgainstTheRowsClub) {
    ugl::Response mine = standing(3);
    League* league = openLeague(grades(), mine);
    ASSERT_NE(league, nullptr);
    // Down enters the table at its first row, where Enter acts as that row's challenge.
    press(Key::Down);
    press(Key::Enter);
    settle();
    auto* tactics = dynamic_cast<tq::MenuGradeLeagueTactics*>(top());
    ASSERT_NE(tactics, nullptr);
    EXPECT_EQ(tactics->getOppId(), 2001) << "the club at rank 1";

    // The state stored meanwhile (the choice's own 175) shows when the league runs again.
    mine.Leaderboard[1].__set_Challenged(true);  // rank 1
    mine.__set_Power(40);
    // Stored before Back, since the league takes up the new state as it runs again.
    store().setMyGradLeague(mine);
    press(Key::Back);
    settle();
    // The very same screen object has to return, so the checks below show a refresh and not a
    // newly opened league.
    ASSERT_EQ(top(), league);
    frame();
    EXPECT_TRUE(seen(find("tiaozhan", rowOfRank(1))));
    EXPECT_FALSE(shown("Challange", rowOfRank(1)));
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(find("powerBar"))->getPercent(), 10.0f);

    // The player's own row (rank 2) takes the focus on the way down but challenges nobody.
    engine::Node* own = find("btnChallange", rowOfRank(2));
    ASSERT_NE(own, nullptr);
    // Bounded at four presses, so a focus that never arrives ends in the assertion below and not
    // in an endless loop.
    for (int i = 0; i < 4 && focusedNode() != own; ++i) press(Key::Down);
    ASSERT_EQ(focusedNode(), own);
    press(Key::Enter);
    settle();
    EXPECT_EQ(top(), league) << "no match choice against oneself";
}

TEST_F(GradeLeagueTest, TheButtonsOpenTheirScreens) {
    League* league = openLeague(grades(), standing(3));
    ASSERT_NE(league, nullptr);
    press({Key::Right, Key::Enter});
    settle();
    EXPECT_NE(dynamic_cast<tq::MenuLenguegameView*>(top()), nullptr);
    press(Key::Back);
    settle();
    EXPECT_EQ(top(), league);

    // A single Right is enough because the focus came back on btnStatus after the first screen
    // closed.
    press({Key::Right, Key::Enter});
    settle();
    EXPECT_NE(dynamic_cast<tq::MenuLeagueHistory*>(top()), nullptr);
    press(Key::Back);
    settle();
    ASSERT_EQ(top(), league);

    // The rules with the player's grade, a grade of the strip without them.
    const struct {
        std::vector<Key> keys;
        bool rules;
        int grade;
    } rules[] = {
        {{Key::Right, Key::Enter}, true, 2},
        {{Key::Up, Key::Enter}, false, 3},
        {{Key::Left, Key::Enter}, false, 2},
        {{Key::Left, Key::Enter}, false, 1},
    };
    // The cases form one path and cannot be reordered: each starts from the control the last one
    // left focused. From btnHistory the keys lead to btnRule, then up to the next grade 3, left to
    // the current grade 2 and left again to the previous grade 1.
    for (const auto& c : rules) {
        for (Key key : c.keys) press(key);
        settle();
        auto* screen = dynamic_cast<tq::MenuLengueGameRule*>(top());
        ASSERT_NE(screen, nullptr) << focusName();
        EXPECT_EQ(screen->getHasShowRule(), c.rules);
        EXPECT_EQ(screen->getGradeID(), c.grade);
        press(Key::Back);
        settle();
        ASSERT_EQ(top(), league);
    }

    // A line-up type other than 0 is stored first, so the 0 found afterwards proves that the
    // button resets it.
    store().setCurFormationType(1);
    // Down from the previous grade lands on btnFormation.
    press({Key::Down, Key::Enter});
    settle();
    EXPECT_TRUE(topIs(ScreenType::MenuFormation)) << focusName();
    EXPECT_EQ(store().getCurFormationType(), 0) << "the normal line-up";
}

TEST(GradeLeagueOrder, CompRankIsAscendingSignedRank) {
    // Equal ranks must give false both ways, as a comparison used for sorting requires a strict
    // order. The pairs with -1 show that the rank is compared as signed: taken as unsigned, -1
    // would come after 0.
    const struct {
        int a, b;
        bool less;
    } cases[] = {{1, 2, true}, {2, 1, false}, {3, 3, false}, {-1, 0, true}, {0, -1, false}};
    for (const auto& c : cases) {
        // The two clubs differ in id and name as well, so the equal pair also shows that neither
        // breaks a tie.
        EXPECT_EQ(tq::compRank(club(1, "a", c.a), club(2, "b", c.b)), c.less) << c.a << " " << c.b;
    }
}

}  // namespace
