// The grade league against the stand-in game server in-process: from the main menu's first focus
// (Up, Up) the league opens over the world's grade table with the club in the lowest grade and
// the league's own clubs; the club challenges one of them and loses; the match plays to its end
// and the way back leads to the league (a match not won offers no reward cards), where that club is marked as
// challenged and the match list holds the match. A phase won ends at midnight on the server clock:
// the open league redraws its fresh table, and the next opening announces the promotion once.
#include <gtest/gtest.h>

#include "calcMatch_types.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/leagues/MenuGradeLeague.h"
#include "screens/leagues/MenuGradeLeagueTactics.h"
#include "screens/leagues/MenuLenguegameView.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/ScreenLists.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace {

using testsupport::Key;

constexpr const char* kUserRow = "res/uis/ctrls/CtrlGradeLeagueUser.csb";

class GradeLeagueStandInTest : public storytest::StandInStoryTest {
protected:
    void logInVeteran() {
        const NewClub veteran = veteranClub();
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(veteran));
    }

    tq::MenuGradeLeague* openLeague() {
        return dynamic_cast<tq::MenuGradeLeague*>(openFromTheHub({Key::Up, Key::Up}, "btnGradeLeague"));
    }

    engine::Node* rowNamed(const std::string& name) {
        for (engine::Node* row :
             testsupport::rowsOf(dynamic_cast<engine::ui::ScrollView*>(find("list")), kUserRow))
            if (textOf("name", row) == name) return row;
        return nullptr;
    }

    // The computed match played to its end and its result closed: the way back leads to the screen.
    void playMatchBackTo(engine::Node* screen) {
        tq::ScnAmazingBattle* battle = nullptr;
        ASSERT_TRUE(
            stepUntil([&] { return (battle = dynamic_cast<tq::ScnAmazingBattle*>(top())) != nullptr; }, 90));
        ASSERT_TRUE(stepUntil([&] { return battle->hasPushedEndScene(); }, 30 * 60 * 8));
        ASSERT_TRUE(topIs(tq::ScreenType::ScnGameEnd));
        untilRunning(top());
        settle();
        press(Key::Enter);
        ASSERT_TRUE(stepUntil(
            [&] { return top() == screen && engine::Director::shared().getRunningScene() == screen; }, 120));
        settle();
        frame();
    }
};

TEST_F(GradeLeagueStandInTest, ALeagueClubIsChallengedAndTheMatchComesBackToTheLeague) {
    logInVeteran();
    tq::MenuGradeLeague* league = openLeague();
    ASSERT_NE(league, nullptr) << dialogMessage();
    EXPECT_EQ(league->getAllRows().size(), 5u) << "the club and the league's four clubs";
    EXPECT_EQ(textOf("name", find("curGrade")), "Harbour Cup") << "the lowest grade";
    EXPECT_FALSE(shown("name", find("preGrade"))) << "no grade below it";
    EXPECT_EQ(textOf("rank"), "1");
    EXPECT_TRUE(seenText("Harbour Albion"));
    engine::Node* rival = rowNamed("Harbour Albion");
    ASSERT_NE(rival, nullptr);
    EXPECT_TRUE(seen(find("Challange", rival)));

    // Into the table (the club's own row first), one row down, the challenge.
    press({Key::Down, Key::Down});
    EXPECT_EQ(focusedNode()->getParent(), rival);
    press(Key::Enter);
    settle();
    untilRunning(top());
    auto* tactics = dynamic_cast<tq::MenuGradeLeagueTactics*>(top());
    ASSERT_NE(tactics, nullptr);
    EXPECT_EQ(tactics->getOppId(), 2101);
    faults().setNextMatch({0, 1});
    press({Key::Right, Key::Enter});
    settle();
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::ScnPreview)) << dialogMessage();
    playMatchBackTo(league);

    rival = rowNamed("Harbour Albion");
    ASSERT_NE(rival, nullptr);
    // The focus stayed on the table's second row; the row above is the winner now.
    press(Key::Up);
    EXPECT_EQ(focusedNode()->getParent(), rival);
    EXPECT_TRUE(seen(find("tiaozhan", rival))) << "challenged";
    EXPECT_FALSE(shown("Challange", rival));
    EXPECT_EQ(textOf("score", rival), "3");
    EXPECT_EQ(textOf("No", rival), "1") << "the winner on top";

    press({Key::Up, Key::Right});
    EXPECT_EQ(focusName(), "btnStatus");
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuLenguegameView*>(top()), nullptr);
    EXPECT_TRUE(seenText("0 : 1"));
    EXPECT_TRUE(seenText("Harbour Albion"));
    EXPECT_TRUE(seenText("+0"));
}

// Two wins at the top of the phase's table; the league open over midnight asks again and shows
// the new phase's table in the grade above; the next opening from the hub announces the
// promotion, once, and the history holds it. Kept over a restart.
TEST_F(GradeLeagueStandInTest, AWonPhasePromotesTheClubAtMidnightAndTheLeagueAnnouncesIt) {
    logInVeteran();
    setServerTime(serverMoment(0, 23, 59));
    for (int32_t rival : {2101, 2102}) {
        faults().setNextMatch({2, 0});
        clubsim::transport::calcMatch::Request match;
        match.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        match.__set_TeamId0(match.UserId);
        match.__set_TeamId1(rival);
        match.__set_MatchMode(clubsim::structs::MatchMode::MODE_GRADE);
        ASSERT_EQ(int(serve<38>(match).Result), 0);
    }
    tq::MenuGradeLeague* league = openLeague();
    ASSERT_NE(league, nullptr) << dialogMessage();
    EXPECT_EQ(textOf("name", find("curGrade")), "Harbour Cup");
    EXPECT_EQ(textOf("rank"), "1");
    EXPECT_TRUE(seenText("6")) << "two wins";

    // Midnight passes while the league is open: it asks for the grades and the standing again.
    setServerTime(serverMoment(1, 0, 0) + 1);
    const size_t asked = server().count(175);
    wait(2.0);
    settle();
    frame();
    EXPECT_GT(server().count(175), asked);
    EXPECT_EQ(store().getMyGradLeague().GradeId, 2) << "the grade above";
    ASSERT_NE(rowNamed("Harbour Albion"), nullptr);
    EXPECT_TRUE(seen(find("Challange", rowNamed("Harbour Albion")))) << "a new phase: every club again";
    EXPECT_FALSE(seenText("6")) << "no points yet";
    picture("leagues-grade-new-phase");
    press(Key::Back);
    settle();

    // A restarted server; the hub's next opening announces the promotion.
    startWorld();
    league = openLeague();
    ASSERT_NE(league, nullptr) << dialogMessage();
    EXPECT_TRUE(seenText(text(1577).replace(text(1577).find("%s"), 2, "Coast Cup")));
    EXPECT_TRUE(shown("OP0"));
    picture("leagues-grade-promoted");
    press(Key::Back);
    settle();
    league = openLeague();
    ASSERT_NE(league, nullptr);
    EXPECT_FALSE(seenTextContaining("Promoted")) << "announced once";
    const auto& logs = store().getMyGradLeague().GradeChangeLogs;
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(int(logs.front().GradeChange), 1);
    EXPECT_EQ(logs.front().NewGradeId, 2);
}

}  // namespace
