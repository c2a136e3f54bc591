// The grade league's road, by remote from a new club at each of the four hours: the hub's grade
// league (Up, Up) over the lowest grade, two of the league's clubs challenged from the table and
// beaten, the club on top with the two marked challenged; midnight ends the phase, and the next day
// at the same hour, on a restarted server, the league announces the promotion once and shows the
// grade above with a fresh table. Legs on the clock: the phase (from midnight, a day), so the
// matches of 23:59 still count for the phase that ends a minute later. The match's playback is
// the client's alone (the league's screen tests play it); the road goes on once the server has
// answered the challenge.
#include <gtest/gtest.h>

#include "platform/engine/ui/ScrollView.h"
#include "screens/leagues/MenuGradeLeague.h"
#include "screens/leagues/MenuGradeLeagueTactics.h"
#include "tests/screens/RoadFixture.h"
#include "tests/support/ScreenLists.h"

namespace {

using namespace roadtest;

constexpr const char* kUserRow = "res/uis/ctrls/CtrlGradeLeagueUser.csb";

class GradeLeagueRoadTest : public RoadTest {
protected:
    tq::MenuGradeLeague* openLeague() {
        if (!openHub()) return nullptr;
        EXPECT_EQ(focusName(), "btnMode");
        press({Key::Up, Key::Up});
        EXPECT_EQ(focusName(), "btnGradeLeague");
        press(Key::Enter);
        settle();
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuGradeLeague*>(top());
    }

    engine::Node* rowNamed(const std::string& name) {
        for (engine::Node* row :
             testsupport::rowsOf(dynamic_cast<engine::ui::ScrollView*>(find("list")), kUserRow))
            if (textOf("name", row) == name) return row;
        return nullptr;
    }

    // Into the table (the club's own row first), down to the club named, its challenge, the
    // tactics' start: the server computes a 2:0 win and the preview comes.
    void beat(const std::string& name) {
        engine::Node* rival = rowNamed(name);
        ASSERT_NE(rival, nullptr) << name;
        EXPECT_TRUE(seen(find("Challange", rival)));
        for (int i = 0; i < 6 && !(focusedNode() && focusedNode()->getParent() == rival); ++i) press(Key::Down);
        ASSERT_EQ(focusedNode()->getParent(), rival);
        press(Key::Enter);
        settle();
        untilRunning(top());
        ASSERT_NE(dynamic_cast<tq::MenuGradeLeagueTactics*>(top()), nullptr);
        faults().setNextMatch({2, 0});
        press({Key::Right, Key::Enter});
        settle();
        untilRunning(top());
        ASSERT_TRUE(topIs(tq::ScreenType::ScnPreview)) << dialogMessage();
        closeAll();
    }
};

TEST_P(GradeLeagueRoadTest, ANewClubWinsItsPhaseAndIsPromotedTheNextDay) {
    ASSERT_NO_FATAL_FAILURE(startNewClub("league-road"));
    tq::MenuGradeLeague* league = openLeague();
    ASSERT_NE(league, nullptr) << dialogMessage();
    EXPECT_EQ(league->getAllRows().size(), 5u) << "the club and the league's four clubs";
    EXPECT_EQ(textOf("name", find("curGrade")), "Harbour Cup") << "the lowest grade";
    ASSERT_NO_FATAL_FAILURE(beat("Harbour Albion"));
    league = openLeague();
    ASSERT_NE(league, nullptr);
    ASSERT_NO_FATAL_FAILURE(beat("Rockpool FC"));

    league = openLeague();
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(textOf("rank"), "1");
    EXPECT_TRUE(seenText("6")) << "two wins";
    // Down the table (the beaten clubs at its foot, scrolled into view by the focus).
    for (const char* beaten : {"Harbour Albion", "Rockpool FC"}) {
        for (int i = 0; i < 6 && !(focusedNode() && focusedNode()->getParent() &&
                                   textOf("name", focusedNode()->getParent()) == beaten);
             ++i)
            press(Key::Down);
        frame();
        ASSERT_NE(rowNamed(beaten), nullptr) << beaten;
        EXPECT_TRUE(seen(find("tiaozhan", rowNamed(beaten)))) << beaten << " challenged";
        EXPECT_FALSE(shown("Challange", rowNamed(beaten))) << beaten;
    }
    closeAll();

    // The next day at the road's hour, on a restarted server: promoted at midnight.
    nextDayAfterARestart(1);
    league = openLeague();
    ASSERT_NE(league, nullptr) << dialogMessage();
    EXPECT_TRUE(seenText(text(1577).replace(text(1577).find("%s"), 2, "Coast Cup")));
    EXPECT_EQ(textOf("name", find("curGrade")), "Coast Cup");
    EXPECT_EQ(textOf("name", find("preGrade")), "Harbour Cup");
    ASSERT_NE(rowNamed("Harbour Albion"), nullptr);
    EXPECT_TRUE(seen(find("Challange", rowNamed("Harbour Albion")))) << "a new phase: every club again";
    closeAll();

    league = openLeague();
    ASSERT_NE(league, nullptr);
    EXPECT_FALSE(seenTextContaining("Promoted")) << "announced once";
    const auto& logs = store().getMyGradLeague().GradeChangeLogs;
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(int(logs.front().GradeChange), 1);
    EXPECT_EQ(logs.front().NewGradeId, 2);
    EXPECT_EQ(logs.front().Rank, 1);
}

INSTANTIATE_TEST_SUITE_P(Hours, GradeLeagueRoadTest, ::testing::ValuesIn(firstDayMoments()), momentName);

}  // namespace
