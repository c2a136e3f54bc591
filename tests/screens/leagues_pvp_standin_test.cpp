// PvP against the stand-in game server in-process: from the main menu a club past the PvP level
// searches the world's rival, locks one of its pieces and challenges it; the computed win plays
// to its end and the way back leads to the PvP entry, with today's count one higher and the
// pieces taken in the bag, as a restarted server still has them.
#include <gtest/gtest.h>

#include "framework/Director.h"
#include "getGlobalVals_types.h"
#include "getUserGameData_types.h"
#include "match/ScnAccount.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Director.h"
#include "screens/leagues/MenuPvPDetail.h"
#include "screens/leagues/MenuPvPSearch.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

class PvPStandInTest : public storytest::StandInStoryTest {
protected:
    // The world's veteran club (level 20, past every level gate), logged in as the login chain
    // leaves it: the configuration, the user record and the squad as the server has them.
    ts::getUserGameData::Response logInVeteran() {
        const NewClub veteran = veteranClub();
        logInClub(veteran);
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        return loadUserGameData();
    }

    static int piecesIn(const ts::getUserGameData::Response& data, int goodsId) {
        int count = 0;
        for (const auto& goods : data.UserBag)
            count += goods.second.Id == goodsId ? goods.second.Quantity : 0;
        return count;
    }

    int bagQuantity(int goodsId) {
        const auto& bag = store().getBag();
        auto found = bag.find(goodsId);
        return found == bag.end() ? 0 : found->second.Quantity;
    }
};

TEST_F(PvPStandInTest, TheRivalIsSearchedLockedBeatenAndItsPiecesKept) {
    const int serverHeld = piecesIn(logInVeteran(), 6001);
    ASSERT_GE(int(user().Level), int(store().getGlobalVals().PvpLevelLimit));
    const int played = user().pvpCount;
    const int diamonds = user().HardMoney;
    const int pieceHeld = bagQuantity(6001);

    // The main menu; Up from its first focus is the PvP button.
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    ASSERT_EQ(focusName(), "btnMode");
    press(Key::Up);
    ASSERT_EQ(focusName(), "btnPvP");
    press(Key::Enter);
    settle();
    untilRunning(top());
    auto* entry = dynamic_cast<tq::MenuPvPSearch*>(top());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(shown("weekScore")) << "the world's weekly credit came";
    EXPECT_EQ(textOf("pvpCount"), std::to_string(played) + "/5");

    // The search finds the world's rival with its pieces.
    press(Key::Enter);
    settle();
    untilRunning(top());
    auto* detail = dynamic_cast<tq::MenuPvPDetail*>(top());
    ASSERT_NE(detail, nullptr);
    settle();
    ASSERT_TRUE(detail->isOpponentShown()) << textOf("errorMsg");
    EXPECT_EQ(textOf("userName"), "Gull Rock Rovers");
    EXPECT_TRUE(seenText("Gull Rock Rovers"));
    // The first piece (the striker fragment, rank 2: 30 diamonds) locked with the remote.
    press(Key::Left);
    press(Key::Enter);
    EXPECT_EQ(detail->getLockedPieces(), std::vector<int>{1});
    EXPECT_EQ(textOf("diamondUsed"), "30");
    press({Key::Right, Key::Right, Key::Right});

    // The challenge: the stand-in computes a win (forced 2:0), the preview comes.
    faults().setNextMatch({2, 0});
    detail->setkeybyname("btnChallenge");
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::ScnPreview)) << dialogMessage();
    EXPECT_EQ(user().pvpCount, played + 1);
    EXPECT_EQ(user().HardMoney, diamonds - 30);
    EXPECT_EQ(bagQuantity(6001), pieceHeld + 1) << "the locked piece";
    EXPECT_EQ(bagQuantity(5001) > 0, true) << "and the first one not locked";

    // The match plays to its end; its result and settlement lead back to the PvP entry.
    tq::ScnAmazingBattle* battle = nullptr;
    ASSERT_TRUE(
        stepUntil([&] { return (battle = dynamic_cast<tq::ScnAmazingBattle*>(top())) != nullptr; }, 90));
    ASSERT_TRUE(stepUntil([&] { return battle->hasPushedEndScene(); }, 30 * 60 * 8));
    EXPECT_EQ(battle->getScore0(), 2);
    ASSERT_TRUE(topIs(tq::ScreenType::ScnGameEnd));
    untilRunning(top());
    settle();
    press(Key::Enter);
    auto* settlement = dynamic_cast<tq::ScnAccount*>(top());
    ASSERT_NE(settlement, nullptr);
    untilRunning(settlement);
    wait(1.0);
    if (dynamic_cast<tq::MenuLevelUp*>(top()) != nullptr) {
        press(Key::Back);
        ASSERT_TRUE(
            stepUntil([&] { return engine::Director::shared().getRunningScene() == settlement; }, 30));
    }
    wait(2.0);
    press({Key::Right, Key::Enter});
    ASSERT_TRUE(stepUntil(
        [&] { return top() == entry && engine::Director::shared().getRunningScene() == entry; }, 120));
    settle();
    frame();
    EXPECT_EQ(textOf("pvpCount"), std::to_string(played + 1) + "/5");
    EXPECT_TRUE(seenText(std::to_string(played + 1) + "/5"));
    EXPECT_EQ(textOf("score"), "10") << "the win's credit";

    // A restarted server has the same count and pieces.
    startWorld();
    const ts::getUserGameData::Response data = loadUserGameData();
    EXPECT_EQ(data.UserBaseInfo.pvpCount, played + 1);
    EXPECT_EQ(piecesIn(data, 6001), serverHeld + 1);
}

}  // namespace
