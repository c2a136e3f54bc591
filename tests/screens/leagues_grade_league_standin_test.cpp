// The grade league against the stand-in game server in-process: from the main menu's first focus
// (Up, Up) the league opens over the world's grade table with the club in the lowest grade and
// the league's own clubs; the club challenges one of them and loses; the match plays to its end
// and the way back leads to the league (a match not won offers no reward cards), where that club is marked as
// challenged and the match list holds the match.
#include <gtest/gtest.h>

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

}  // namespace
