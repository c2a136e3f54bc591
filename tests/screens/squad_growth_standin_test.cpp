// A card's growth against the stand-in game server in process, on the road from the main menu:
// trained by feeding a training item and a bench card, advanced with its twin, ranked up with
// the starter's kit, and the where-to-get button of the next rank's kit jumping to the chapter
// map. A restarted server over the same state folder still has it all.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "getGlobalVals_types.h"
#include "getUserGameData_types.h"
#include "platform/engine/ui/Button.h"
#include "screens/squad/MenuAdvance.h"
#include "screens/squad/MenuChooseAdvancePlayer.h"
#include "screens/squad/MenuEvolution.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuTrainning.h"
#include "screens/squad/MenuUpdatePlayers.h"
#include "tests/screens/StandInStory.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenTypes.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

class GrowthStandInTest : public storytest::StandInStoryTest {
protected:
    // The world's veteran club (level 20), logged in, with its configuration, squad, bag and
    // chapters in the store.
    void logInVeteran() {
        const NewClub veteran = veteranClub();
        ASSERT_NO_FATAL_FAILURE(logInClub(veteran));
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        const ts::getUserGameData::Response data = loadUserGameData();
        store().setBag(data.UserBag);
        loadChapters();
    }

    // The mode menu of the card, from the hub: the grid by the remote, the card touched.
    tq::MenuPlayerUpdate_newTV* openModes(int playerId) {
        return cardModes(dynamic_cast<tq::MenuUpdatePlayers*>(openFromTheHub(
                             {Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right}, "btnUpdate")),
                         playerId);
    }
};

TEST_F(GrowthStandInTest, ACardIsTrainedAdvancedAndRankedUpAndItsNextKitLeadsToTheChapterMap) {
    logInVeteran();
    // The catalogue player of two cards: the one in the line-up grows, its bench twin is offered.
    const CardsToGrow cards = cardsToGrow();
    const int grower = cards.grower;
    const int twin = cards.twin;
    const int fed = cards.fed;
    ASSERT_TRUE(grower && twin) << "the starter's bench holds a twin of a line-up card";
    ASSERT_NE(fed, 0);
    const int coinsBefore = user().SoftMoney;

    // Training: the starter's stack of three training shirts and a bench card (3 × 50 + 40
    // experience: the 60 of level 1 and the 80 of level 2, 50 into level 3).
    tq::MenuPlayerUpdate_newTV* modes = openModes(grower);
    ASSERT_NE(modes, nullptr);
    ASSERT_NO_FATAL_FAILURE(trainWithTheShirtsAndACard(fed));
    EXPECT_EQ(store().getUserTeam().Players.count(fed), 0u) << "the fed card left the squad";
    EXPECT_EQ(store().getUserTeam().Players.at(grower).Level, 3);
    EXPECT_EQ(store().getUserTeam().Players.at(grower).Exp, 50);
    EXPECT_EQ(user().SoftMoney, coinsBefore - 50) << "20 for the card, 10 for each shirt";
    ASSERT_NO_FATAL_FAILURE(backFromTheTraining(modes));

    // Advancing, its twin offered through the picker.
    tq::MenuAdvance* advance = nullptr;
    tq::MenuChooseAdvancePlayer* picker = openTheOfferings(&advance);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->builtCells().size(), 1u);
    EXPECT_EQ(picker->builtCells()[0]->getTag(), twin);
    ASSERT_NO_FATAL_FAILURE(offerAndAdvance(advance, twin));
    EXPECT_EQ(store().getUserTeam().Players.count(twin), 0u) << "the twin was offered";
    EXPECT_EQ(store().getUserTeam().Players.at(grower).Advance, 1);
    EXPECT_EQ(user().Crystal, 15);
    wait(4.0);
    press(Key::Back);
    frame();
    ASSERT_EQ(top(), modes);

    // Rank-up with the starter's kit of rank 1.
    auto* evolution = openMode<tq::MenuEvolution>("mode3");
    ASSERT_NE(evolution, nullptr);
    for (int id : evolution->getSuitGoodsIds()) ASSERT_NE(id, -1);
    ASSERT_TRUE(tap("btnRankUp"));
    settle();
    EXPECT_EQ(int(store().getUserTeam().Players.at(grower).Rank), 1);
    // The rank-1 kits were used; the bag's kit of another rank stays.
    for (const auto& item : store().getBag())
        EXPECT_FALSE(int(item.second.Category) == 5 && item.second.Rank == 1) << "the kit was used";
    wait(4.0);

    // The next rank's kit is not owned: its first slot's button jumps to the stage it drops on.
    engine::ui::Button* get = tq::seek<engine::ui::Button>(evolution->suitWidget(0), "btnGet");
    ASSERT_TRUE(get && get->isVisible());
    ASSERT_TRUE(tap(get));
    settle();
    frame();
    frame();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuChapter));
    EXPECT_EQ(store().getDirectStageId(), 101);

    // A restarted server over the same state folder has the grown card and the used items.
    startWorld();
    const ts::getUserGameData::Response again = loadUserGameData();
    ASSERT_EQ(again.UserTeam.Players.count(grower), 1u);
    const auto& grown = again.UserTeam.Players.at(grower);
    EXPECT_EQ(grown.Level, 3);
    EXPECT_EQ(grown.Advance, 1);
    EXPECT_EQ(int(grown.Rank), 1);
    EXPECT_EQ(again.UserTeam.Players.count(fed), 0u);
    EXPECT_EQ(again.UserTeam.Players.count(twin), 0u);
    for (const auto& item : again.UserBag) {
        EXPECT_FALSE(int(item.second.Category) == 5 && item.second.Rank == 1);
        EXPECT_NE(int(item.second.Category), 2) << "the training shirt was fed";
    }
}

}  // namespace
