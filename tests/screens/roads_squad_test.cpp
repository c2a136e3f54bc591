// The squad's road from the main menu with the remote, against the stand-in world: a new club
// swaps two cards of its line-up, which the server keeps as the line-up is left; the world's
// veteran (past the development grid's level gate) trains a card with a training item and a
// bench card, advances it with its twin, ranks it up with the starter's kit, and re-rolls a
// card's skills for diamonds. A restarted server has it all; on a second day the swap is undone
// and the skills re-rolled again.
//
// No leg of this road goes by the clock (the line-up, experience, advances, ranks and skill
// rolls keep no time); the road is played at every hour so that no hour of the server day
// breaks it, and the second day plays again what can be repeated.
#include <gtest/gtest.h>

#include <set>

#include "framework/QvrlDraggable.h"
#include "framework/StringUtils.h"
#include "platform/engine/ui/Button.h"
#include "screens/squad/MenuAdvance.h"
#include "screens/squad/MenuChooseAdvancePlayer.h"
#include "screens/squad/MenuEvolution.h"
#include "screens/squad/MenuFormation.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuTrainning.h"
#include "screens/squad/MenuUpdatePlayers.h"
#include "screens/squad/MenuUpdateSkill.h"
#include "tests/screens/RoadFixture.h"
#include "ui/ScreenLookup.h"

namespace {

namespace ts = clubsim::transport;
using roadtest::Key;

class SquadRoadTest : public roadtest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        tq::MenuFormation::s_isEnableEditing = 1;
    }

    int64_t onServerAt(int code) {
        const auto team = serverData().UserTeam;
        return team.Formations.at(team.CurrentFormationId).TeamPositions.position2players.at(int16_t(code));
    }

    // The keeper and the right back swapped on the line-up screen; leaving uploads it.
    void swapKeeperAndRightBack() {
        const int64_t keeper = onServerAt(10);
        const int64_t rightBack = onServerAt(40);
        auto* menu = openFromHub<tq::MenuFormation>("btnFormation");
        ASSERT_NE(menu, nullptr);
        ASSERT_NO_FATAL_FAILURE(swapTheKeeperAndTheRightBack(menu, keeper, rightBack));
        EXPECT_EQ(onServerAt(10), rightBack);
        EXPECT_EQ(onServerAt(40), keeper);
    }

    // The development grid from the hub, the card's mode menu.
    tq::MenuPlayerUpdate_newTV* openModes(int playerId) {
        return cardModes(openFromHub<tq::MenuUpdatePlayers>("btnUpdate"), playerId);
    }

    using Growth = CardsToGrow;

    // The veteran's card trained, advanced and ranked up.
    void growACard(Growth& g) {
        g = cardsToGrow();
        ASSERT_TRUE(g.grower && g.twin) << "the veteran's bench holds a twin of a line-up card";
        ASSERT_NE(g.fed, 0);
        const int coins = serverData().UserBaseInfo.SoftMoney;

        tq::MenuPlayerUpdate_newTV* modes = openModes(g.grower);
        ASSERT_NE(modes, nullptr);
        ASSERT_NO_FATAL_FAILURE(trainWithTheShirtsAndACard(g.fed));
        const auto trained = serverData();
        EXPECT_EQ(trained.UserTeam.Players.count(g.fed), 0u) << "the fed card left the squad";
        EXPECT_EQ(trained.UserTeam.Players.at(g.grower).Level, 3);
        EXPECT_EQ(trained.UserBaseInfo.SoftMoney, coins - 50);
        ASSERT_NO_FATAL_FAILURE(backFromTheTraining(modes));

        tq::MenuAdvance* advance = nullptr;
        ASSERT_NE(openTheOfferings(&advance), nullptr);
        ASSERT_NO_FATAL_FAILURE(offerAndAdvance(advance, g.twin));
        EXPECT_EQ(serverData().UserTeam.Players.at(g.grower).Advance, 1);
        wait(4.0);
        press(Key::Back);
        frame();
        ASSERT_EQ(top(), modes);

        auto* evolution = openMode<tq::MenuEvolution>("mode3");
        ASSERT_NE(evolution, nullptr);
        ASSERT_TRUE(tap("btnRankUp"));
        settle();
        EXPECT_EQ(int(serverData().UserTeam.Players.at(g.grower).Rank), 1);
        wait(4.0);
        closeAll();
    }

    // The first card of the grid's skills re-rolled without locks, confirmed in the dialog.
    void rerollSkills() {
        ASSERT_NE(openFromHub<tq::MenuUpdatePlayers>("btnUpdate"), nullptr);
        const auto [skills, id] = firstCardsSkills();
        ASSERT_NE(skills, nullptr);
        const auto before = serverData();
        const auto& card = before.UserTeam.Players.at(id);
        const int price = skills->getRefreshUseHardCount();
        ASSERT_GT(price, 0);
        ASSERT_EQ(focusName(), "btnchongzhi");
        press(Key::Enter);
        untilRunning(top());
        ASSERT_NE(dialog(), nullptr);
        press({Key::Right, Key::Enter});  // the dialog starts on its close button: Right onto the reset
        settle();
        wait(0.6f);
        frame();
        const auto after = serverData();
        const auto& rolled = after.UserTeam.Players.at(id);
        EXPECT_NE(rolled.MaxPassiveSkills.at(0).Id, card.MaxPassiveSkills.at(0).Id);
        EXPECT_EQ(after.UserBaseInfo.HardMoney, before.UserBaseInfo.HardMoney - price);
        EXPECT_EQ(user().HardMoney, after.UserBaseInfo.HardMoney);
        const std::string name = store().getSkillSystem().PassiveSkills.at(rolled.MaxPassiveSkills.at(0).Id).Name;
        EXPECT_TRUE(seenText(name + QuorvelLib::string_format(" Lv.%d", rolled.MaxPassiveSkills.at(0).Level + 1)))
            << "the new skill's name";
        closeAll();
    }
};

TEST_P(SquadRoadTest, ANewClubSwapsAVeteranGrowsAndRerollsAndARestartedServerKeepsIt) {
    const NewClub club = startNewClub("squad-road");
    const int64_t keeper = onServerAt(10);
    const int64_t rightBack = onServerAt(40);
    ASSERT_NO_FATAL_FAILURE(swapKeeperAndRightBack());

    const NewClub veteran = veteranClub();
    ASSERT_NO_FATAL_FAILURE(logInTheClub(veteran));
    Growth g;
    ASSERT_NO_FATAL_FAILURE(growACard(g));
    ASSERT_NO_FATAL_FAILURE(rerollSkills());
    const auto grown = serverData();

    // A restarted server has the veteran's grown card and skills and the new club's line-up.
    ASSERT_NO_FATAL_FAILURE(restartServer(veteran));
    const auto again = serverData();
    ASSERT_EQ(again.UserTeam.Players.count(g.grower), 1u);
    EXPECT_EQ(again.UserTeam.Players.at(g.grower).Level, 3);
    EXPECT_EQ(again.UserTeam.Players.at(g.grower).Advance, 1);
    EXPECT_EQ(int(again.UserTeam.Players.at(g.grower).Rank), 1);
    EXPECT_EQ(again.UserTeam.Players.count(g.fed), 0u);
    EXPECT_EQ(again.UserTeam.Players.count(g.twin), 0u);
    EXPECT_TRUE(again.UserTeam.Players == grown.UserTeam.Players) << "the skills as rolled";
    EXPECT_EQ(again.UserBaseInfo.HardMoney, grown.UserBaseInfo.HardMoney);
    ASSERT_NO_FATAL_FAILURE(logInTheClub(club));
    EXPECT_EQ(onServerAt(10), rightBack);
    EXPECT_EQ(onServerAt(40), keeper);

    if (!GetParam().secondDay) return;
    nextDay();
    ASSERT_NO_FATAL_FAILURE(swapKeeperAndRightBack());
    EXPECT_EQ(onServerAt(10), keeper) << "swapped back";
    ASSERT_NO_FATAL_FAILURE(logInTheClub(veteran));
    ASSERT_NO_FATAL_FAILURE(rerollSkills());
}

INSTANTIATE_TEST_SUITE_P(Hours, SquadRoadTest, testing::ValuesIn(roadtest::moments()), roadtest::momentName);

}  // namespace
