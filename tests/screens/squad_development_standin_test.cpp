// The development grid against the stand-in game server in-process: a new club's squad, opened
// from the main menu by the remote, with the card states the server answers (its line-up in use,
// its bench free).
#include <gtest/gtest.h>

#include <set>

#include "autoLogin_types.h"
#include "getServerList_types.h"
#include "getUserGameData_types.h"
#include "quickStart_types.h"
#include "screens/squad/MenuUpdatePlayers.h"
#include "tests/screens/StandInStory.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

class SquadStandInTest : public storytest::StandInStoryTest {
protected:
    // A new club of the world's starter squad, logged in; its squad and line-up in the store.
    void logIn() {
        ASSERT_NO_FATAL_FAILURE(logInClub(createClub("squad-player")));
        loadUserGameData();
    }
};

TEST_F(SquadStandInTest, TheGridMarksTheServersLineUpAsInUse) {
    logIn();
    const auto& team = store().getUserTeam();
    std::set<int> lineUp;
    for (const auto& place : team.Formations.at(team.CurrentFormationId).TeamPositions.position2players)
        lineUp.insert(int(place.second));
    ASSERT_FALSE(lineUp.empty());
    ASSERT_LT(lineUp.size(), team.Players.size()) << "the starter squad has a bench";
    store().setPlayerStates({});
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    // The grid opens from club level 3 (the hub's answers brought the new club's record, level 1).
    user().__set_Level(3);
    for (int i = 0; i < 6; ++i) press(Key::Right);
    ASSERT_EQ(focusName(), "btnUpdate");
    press(Key::Enter);
    auto* grid = dynamic_cast<tq::MenuUpdatePlayers*>(top());
    ASSERT_NE(grid, nullptr);
    untilRunning(grid);
    settle();

    ASSERT_EQ(store().getPlayerStates().size(), lineUp.size());
    // Down to the last row (13 cards: rows of 6, 6 and 1), which the grid builds as it follows.
    press({Key::Down, Key::Down});
    const std::vector<engine::Node*> cards = grid->builtCards();
    ASSERT_EQ(cards.size(), team.Players.size()) << "every card of the squad, once the last row shows";
    for (engine::Node* card : cards) {
        SCOPED_TRACE(card->getTag());
        EXPECT_EQ(shown("using", card), lineUp.count(card->getTag()) == 1);
        EXPECT_FALSE(shown("training", card));
        EXPECT_FALSE(shown("locked", card));
    }
    press(Key::Back);
    settle();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));
}

}  // namespace
