// The line-up against the stand-in game server in-process: a new club's squad from the world,
// two cards swapped by remote from the main menu and the line-up stored as the screen is left,
// the stored line-up shown again from the stage detail's team button, and all of it read back
// by a restarted server from its state folder.
#include <gtest/gtest.h>

#include <set>

#include "autoLogin_types.h"
#include "framework/Director.h"
#include "getChapters_types.h"
#include "getServerList_types.h"
#include "getUserGameData_types.h"
#include "platform/engine/ui/Button.h"
#include "quickStart_types.h"
#include "screens/story/MenuChapter.h"
#include "screens/story/MenuStage.h"
#include "screens/story/MenuStageDetail.h"
#include "tests/screens/SquadFixture.h"
#include "tests/screens/StandInStory.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

class SquadStandInTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        tq::MenuFormation::s_isEnableEditing = 1;
    }

    // A new club of the world, logged in as the login road does it.
    void logIn() {
        ASSERT_NO_FATAL_FAILURE(logInClub(createClub("squad-player")));
        refresh();
    }

    // The user record, squad, line-ups and chapters as the server has them now.
    void refresh() {
        const ts::getUserGameData::Response data = loadUserGameData();
        store().setPlayerStates(
            tq::GlobalData::PlayerStates_t(data.PlayersState.begin(), data.PlayersState.end()));
        loadChapters();
    }

    const clubsim::structs::TeamFormation& current() {
        auto& team = store().getUserTeam();
        return team.Formations.at(team.CurrentFormationId);
    }

    int64_t at(int code) { return current().TeamPositions.position2players.at(int16_t(code)); }
};

TEST_F(SquadStandInTest, TwoCardsSwappedByRemoteAreStoredShownFromTheStageAndOutliveARestart) {
    logIn();
    const int64_t keeper = at(10);
    const int64_t rightBack = at(40);

    // From the main menu's first focus, five steps right reach the line-up.
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    press({Key::Right, Key::Right, Key::Right, Key::Right, Key::Right});
    EXPECT_EQ(focusName(), "btnFormation");
    press(Key::Enter);
    untilRunning(top());
    auto* menu = dynamic_cast<tq::MenuFormation*>(top());
    ASSERT_NE(menu, nullptr);
    // The two swapped; leaving uploads the changed line-up, and the server keeps it.
    ASSERT_NO_FATAL_FAILURE(swapTheKeeperAndTheRightBack(menu, keeper, rightBack));
    EXPECT_EQ(server().count(13), 1u);
    refresh();
    EXPECT_EQ(at(10), rightBack);
    EXPECT_EQ(at(40), keeper);

    // The stage detail's team button shows the stored line-up.
    ASSERT_TRUE(tap("jixulucheng"));
    untilRunning(top());
    auto* chapterMap = dynamic_cast<tq::MenuChapter*>(top());
    ASSERT_NE(chapterMap, nullptr);
    ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(chapterMap->getCard(0), "chBtn")));
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuStage*>(top()) != nullptr; }));
    auto* stageMap = static_cast<tq::MenuStage*>(top());
    wait(1.0);
    const int firstStage = store().getChaptersNormal()[0].ClubList.at(0).Id;
    ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(stageMap->getStageButton(firstStage), "curStageBtn")));
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuStageDetail*>(top()), nullptr);
    ASSERT_TRUE(tap("btnFormation"));
    untilRunning(top());
    menu = dynamic_cast<tq::MenuFormation*>(top());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shownOnTheLineUp(menu, 10), rightBack);
    EXPECT_EQ(shownOnTheLineUp(menu, 40), keeper);
    press(Key::Back);
    settle();
    EXPECT_EQ(server().count(13), 1u) << "an unchanged line-up leaves without a request";

    // A restarted server reads the line-up back from its state folder.
    while (top() != base()) QuorvelLib::Director::popScene();
    untilRunning(base());
    startWorld();
    store().getUserTeam().Formations.clear();
    refresh();
    EXPECT_EQ(at(10), rightBack);
    EXPECT_EQ(at(40), keeper);
    EXPECT_EQ(store().getPlayerStates().at(int32_t(rightBack)), 1) << "flagged as in the line-up";
}

// A formation bought from the line-up's formation button takes the line-up's players: the
// screen shows the new formation with every place filled from the eleven who played, the same
// captain and a strength above 0, and leaving stores it as the formation in use.
TEST_F(SquadStandInTest, AFormationBoughtFromTheLineUpTakesTheLineUpsPlayers) {
    logIn();
    const clubsim::structs::TeamFormation before = current();
    std::set<int64_t> players;
    for (const auto& place : before.TeamPositions.position2players) players.insert(place.second);
    ASSERT_EQ(players.size(), 11u);

    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    press({Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Enter});
    untilRunning(top());
    auto* menu = dynamic_cast<tq::MenuFormation*>(top());
    ASSERT_NE(menu, nullptr);
    const std::string strengthBefore = textOf("teamStrength");
    press({Key::Right, Key::Right, Key::Right});
    EXPECT_EQ(focusName(), "btnChangeFormation");
    press(Key::Enter);
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::MenuUnionFormations));
    frame();

    // The tile right of the formation in use is one to buy: chosen, then its buy button.
    press({Key::Right, Key::Enter});
    EXPECT_EQ(textOf("lblInUsing"), "Not owned");
    press(Key::Right);
    EXPECT_EQ(focusName(), "btnBuy");
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    press({Key::Right, Key::Enter});  // yes: spend the diamonds
    settle();
    untilRunning(menu);
    ASSERT_EQ(top(), menu);
    const int bought = menu->getEditedFormationId();
    ASSERT_NE(bought, before.FormationId);
    ASSERT_EQ(store().getUserTeam().Formations.count(bought), 1u);

    // Every place of the new formation shows one of the eleven, each once; the captain stays.
    std::set<int64_t> shown;
    for (const auto& place : menu->getEditedFormation().TeamPositions.position2players) {
        EXPECT_TRUE(players.count(place.second)) << "place " << place.first;
        EXPECT_EQ(shownOnTheLineUp(menu, place.first), place.second) << "place " << place.first;
        EXPECT_TRUE(seen(menu->cardAt(place.first))) << "place " << place.first;
        shown.insert(place.second);
    }
    EXPECT_EQ(shown, players);
    EXPECT_EQ(menu->getEditedFormation().Captain, before.Captain);
    EXPECT_NE(strengthBefore, "0");
    EXPECT_NE(textOf("teamStrength"), "0") << "the eleven bring their strength";
    EXPECT_TRUE(seenText(textOf("teamStrength")));

    // Leaving stores the filled line-up as the one in use.
    press(Key::Back);
    settle();
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));
    refresh();
    EXPECT_EQ(store().getUserTeam().CurrentFormationId, bought);
    std::set<int64_t> stored;
    for (const auto& place : current().TeamPositions.position2players) stored.insert(place.second);
    EXPECT_EQ(stored, players);
}

}  // namespace
