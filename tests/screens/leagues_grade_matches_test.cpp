// The grade league's match list as the league's "btnStatus" opens it: one row per stored match
// (home or away, the player's goals first, the opponent's name from the stored table, the points
// gained), built as the rows scroll into view; an empty list; rows whose match went meanwhile.
#include <gtest/gtest.h>

#include "getGradeLeagues_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/leagues/MenuGradeLeague.h"
#include "screens/leagues/MenuLenguegameView.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "userGradeLeague_types.h"

namespace {

using namespace hubtest;
namespace ugl = clubsim::transport::userGradeLeague;
using View = tq::MenuLenguegameView;

constexpr const char* kRow = "res/uis/ctrls/CtrlLengueGame.csb";

ugl::GradeLeagueMatchLog match(int opponent, int mine, int theirs, int points, bool home) {
    ugl::GradeLeagueMatchLog log;
    log.__set_OpponentUserId(opponent);
    log.__set_MyGoalCount(mine);
    log.__set_OpGoalCount(theirs);
    log.__set_ScoreChange(points);
    log.__set_IsHomeTeam(home);
    return log;
}

ugl::GradeLeagueUserBrief entry(int id, const std::string& name, int rank) {
    ugl::GradeLeagueUserBrief brief;
    brief.UserBriefBase.__set_Id(id);
    brief.UserBriefBase.__set_Name(name);
    brief.__set_Rank(rank);
    return brief;
}

class GradeMatchesTest : public HubTest {
protected:
    // The league over these matches, then its match list button.
    View* openMatches(const std::vector<ugl::GradeLeagueMatchLog>& logs) {
        tq::MenuMain* hub = openHub();
        clubsim::transport::getGradeLeagues::Response grades;
        grades.GradeLeagues[1].__set_GradeId(1);
        grades.GradeLeagues[1].__set_Name("Harbour Cup");
        grades.__set_NextStartTime(int32_t(kStartTime + 86400));
        grades.__set_NextEndTime(int32_t(kStartTime + 86400));
        ugl::Response mine;
        mine.__set_GradeId(1);
        mine.Leaderboard = {entry(kUserId, "My Club", 1), entry(2002, "Pier Rangers", 2),
                            entry(2002, "Second Name", 3), entry(2003, "Dock Wanderers", 4)};
        mine.MatchLogs = logs;
        server().answer(174, grades);
        server().answer(175, mine);
        pressHubButton(hub, "btnGradeLeague");
        settle();
        auto* league = dynamic_cast<tq::MenuGradeLeague*>(top());
        if (!league) return nullptr;
        league->getButtonFocus().setkeybyname("btnStatus");
        press(Key::Enter);
        settle();
        frame();
        return dynamic_cast<View*>(top());
    }

    engine::ui::ScrollView* list() { return dynamic_cast<engine::ui::ScrollView*>(find("listBonus")); }
};

TEST_F(GradeMatchesTest, EachMatchShowsSideScoreOpponentAndPoints) {
    View* view =
        openMatches({match(2002, 2, 1, 3, false), match(2003, 0, 0, 1, true), match(4242, 1, 3, 0, true),
                     match(2003, 0, 4, -2, false)});
    ASSERT_NE(view, nullptr);
    const std::vector<engine::Node*> rows = testsupport::rowsOf(list(), kRow);
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        float y;
        std::string home, score, name, points;
    } expected[] = {
        {340, text(1703), "2 : 1", "Pier Rangers", "+3"},  // the first of two entries of that id
        {260, text(1702), "0 : 0", "Dock Wanderers", "+1"},
        {180, text(1702), "1 : 3", "", "+0"},  // an opponent not in the table
        {100, text(1703), "0 : 4", "Dock Wanderers", "-2"},  // points taken away
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(rows[i]->getPositionY(), expected[i].y);
        EXPECT_EQ(textOf("home", rows[i]), expected[i].home);
        EXPECT_EQ(textOf("score", rows[i]), expected[i].score);
        EXPECT_EQ(textOf("name", rows[i]), expected[i].name);
        EXPECT_EQ(textOf("points", rows[i]), expected[i].points);
    }
    EXPECT_TRUE(seenText("2 : 1"));
    EXPECT_TRUE(seenText("Pier Rangers"));
    EXPECT_FALSE(shown("empty"));
    EXPECT_EQ(focusedNode(), find("btnGetBonus", rows[0])) << "the first row has the focus";
    press(Key::Down);
    EXPECT_EQ(focusedNode(), find("btnGetBonus", rows[1]));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("grade-league-matches");
    press(Key::Back);
    settle();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuGradeLeague));
}

TEST_F(GradeMatchesTest, NoMatchShowsTheEmptyNote) {
    View* view = openMatches({});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(seen("empty"));
    EXPECT_TRUE(testsupport::rowsOf(list(), kRow).empty());
    EXPECT_EQ(list()->getInnerContainerSize().height, 420.0f) << "the layout's size";
}

TEST_F(GradeMatchesTest, SixOrMoreMatchesGrowTheListAndBuildAsTheyScroll) {
    std::vector<ugl::GradeLeagueMatchLog> logs;
    for (int i = 0; i < 7; ++i) logs.push_back(match(2002, i, 0, 3, i % 2 == 0));
    View* view = openMatches(logs);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(list()->getInnerContainerSize(), engine::Size(560, 640));
    EXPECT_EQ(testsupport::rowsOf(list(), kRow).size(), 6u) << "the view and one row below it";
    // The list follows the focus down to its last row.
    for (int i = 0; i < 6; ++i) press(Key::Down);
    std::vector<float> places;
    for (engine::Node* row : testsupport::rowsOf(list(), kRow)) places.push_back(row->getPositionY());
    EXPECT_EQ(places, (std::vector<float>{560, 480, 400, 320, 240, 160, 80})) << "each once, at its place";
    EXPECT_TRUE(seenText("6 : 0"));
}

// The league state stored anew while the list is open (a late answer of the league) has fewer
// matches: a queued row without its match is not built.
TEST_F(GradeMatchesTest, ARowWhoseMatchWentIsNotBuilt) {
    std::vector<ugl::GradeLeagueMatchLog> logs;
    for (int i = 0; i < 8; ++i) logs.push_back(match(2002, i, 0, 3, true));
    View* view = openMatches(logs);
    ASSERT_NE(view, nullptr);
    const size_t built = testsupport::rowsOf(list(), kRow).size();
    ASSERT_LT(built, 8u);
    ugl::Response shorter = store().getMyGradLeague();
    shorter.MatchLogs.resize(built);
    store().setMyGradLeague(shorter);
    for (int i = 0; i < 8; ++i) press(Key::Down);
    EXPECT_EQ(testsupport::rowsOf(list(), kRow).size(), built);
    EXPECT_TRUE(view->getPendingRows().pending().empty()) << "dropped, not kept";
}

}  // namespace
