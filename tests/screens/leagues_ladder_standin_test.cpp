// The reputation ladder against the stand-in game server in-process: from the main menu a club
// past the ladder's level joins the ladder below the world's clubs, challenges the club just
// above it and wins; the match plays to its end and the way back leads to the ladder with the
// rank taken, the day's challenge counted and the match in the log. The club collects its rank's
// reputation and spends it in the exchange, and a restarted server still has all of it.
#include <gtest/gtest.h>

#include "getUserGameData_types.h"
#include "match/ScnAccount.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/hub/MenuGameMode.h"
#include "screens/leagues/MenuLadder.h"
#include "screens/leagues/MenuLadderExchange.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"
#include "ui/TextFormat.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

class LadderStandInTest : public storytest::StandInStoryTest {
protected:
    // The world's veteran club (level 20, past every level gate), logged in as the login chain
    // leaves it.
    void logInVeteran() {
        const NewClub veteran = veteranClub();
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(veteran));
    }

    // From the main menu's first focus: the game modes, then their ladder button.
    tq::MenuLadder* openLadder() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return nullptr;
        untilRunning(top());
        settle();
        EXPECT_EQ(focusName(), "btnMode");
        press(Key::Enter);
        untilRunning(top());
        settle();
        auto* modes = dynamic_cast<tq::MenuGameMode*>(top());
        if (!modes) return nullptr;
        for (const auto& entry : modes->getKeyState().getButtons()) {
            if (entry.second.node == find("btnLadder")) KeyMgr::pressEntry(entry.second);
        }
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuLadder*>(top());
    }

    std::string riseUpText(tq::MenuCommon* menu) {
        engine::Node* box = menu->getAutoReleaseMsgBox();
        return box ? textOf("langMsg", box) : std::string();
    }

    // The opponent row's name the list's focus is on.
    std::string focusedRow(tq::MenuLadder* ladder) {
        const buttonInfo* focus = ladder->getOpListFocus().getCurButton();
        return focus && focus->node ? textOf("name", focus->node->getParent()) : std::string();
    }

    // The computed match played to its end, through its result and settlement, back to the screen.
    void playMatchBackTo(engine::Node* screen) {
        tq::ScnAmazingBattle* battle = nullptr;
        ASSERT_TRUE(
            stepUntil([&] { return (battle = dynamic_cast<tq::ScnAmazingBattle*>(top())) != nullptr; }, 90));
        ASSERT_TRUE(stepUntil([&] { return battle->hasPushedEndScene(); }, 30 * 60 * 8));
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
            [&] { return top() == screen && engine::Director::shared().getRunningScene() == screen; }, 120));
        settle();
        frame();
    }
};

TEST_F(LadderStandInTest, TheClubAboveIsBeatenItsRankTakenAndTheReputationSpent) {
    logInVeteran();
    tq::MenuLadder* ladder = openLadder();
    ASSERT_NE(ladder, nullptr);
    // Six world clubs hold ranks 1 to 6: the club joins at 7 and may challenge the five above.
    EXPECT_EQ(textOf("rank"), tq::textWith(265, 7));
    EXPECT_TRUE(seenText(tq::textWith(265, 7)));
    EXPECT_EQ(textOf("challengeRemain"), "0/3");
    EXPECT_EQ(ladder->getOpListFocus().getButtons().size(), 5u);
    EXPECT_TRUE(seenText("Saltmarsh United")) << "rank 2, at the top";

    // Right from the exchange: the list's top row (rank 2); Down to its foot, the club just
    // above (rank 6).
    press(Key::Right);
    ASSERT_EQ(focusedRow(ladder), "Saltmarsh United");
    press({Key::Down, Key::Down, Key::Down, Key::Down});
    ASSERT_EQ(focusedRow(ladder), "Breakwater Albion");
    faults().setNextMatch({2, 0});
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::ScnPreview)) << dialogMessage();
    EXPECT_EQ(user().ReputationRank, 6);
    EXPECT_EQ(user().ReputationCount, 1);
    playMatchBackTo(ladder);
    if (HasFatalFailure()) return;
    EXPECT_EQ(textOf("rank"), tq::textWith(265, 6));
    EXPECT_EQ(textOf("challengeRemain"), "1/3");
    EXPECT_TRUE(seenText("1/3"));
    EXPECT_EQ(focusName(), "btnExchange") << "the list came again";

    // The match log: the win, just now.
    ladder->getKeyState().setkeybyname("you");
    press(Key::Enter);
    settle();
    wait(1.0);
    EXPECT_TRUE(seenText("Won 2:0: up to rank 6"));
    press(Key::Enter);
    wait(1.0);

    // The collection is due from joining: rank 6 earns 25.
    ASSERT_TRUE(shown("btnRecieve"));
    ladder->getKeyState().setkeybyname("btnRecieve");
    press(Key::Enter);
    settle();
    frame();
    EXPECT_EQ(riseUpText(ladder), tq::textWith(269, 25));
    EXPECT_EQ(textOf("popularity"), tq::textWith(267, 25));
    EXPECT_EQ(focusName(), "btnExchange");
    EXPECT_FALSE(shown("btnRecieve")) << "the next collection counts down";

    // The exchange: the bag of coins for 20 reputation.
    const int coins = user().SoftMoney;
    press(Key::Enter);
    untilRunning(top());
    settle();
    frame();
    auto* exchange = dynamic_cast<tq::MenuLadderExchange*>(top());
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(textOf("popularity"), tq::textWith(272, 25));
    ASSERT_NO_FATAL_FAILURE(takeTheFirstOffer());
    EXPECT_EQ(user().SoftMoney, coins + 2000);
    EXPECT_EQ(user().Reputation, 5);
    ASSERT_NO_FATAL_FAILURE(closeTheOffersGains(exchange));

    // A restarted server has the rank, the reputation, the count and the log.
    startWorld();
    const ts::getUserGameData::Response data = loadUserGameData();
    EXPECT_EQ(data.UserBaseInfo.ReputationRank, 6);
    EXPECT_EQ(data.UserBaseInfo.Reputation, 5);
    EXPECT_EQ(data.UserBaseInfo.ReputationCount, 1);
    EXPECT_EQ(data.UserBaseInfo.SoftMoney, coins + 2000);
}

// The match log's button stands at the screen's right edge, the opponent list between it and the
// player's panel: Left from it goes into the list, where the list's focus was, never over the
// opponents to the panel's buttons.
TEST_F(LadderStandInTest, LeftFromTheMatchLogGoesIntoTheOpponentListBesideIt) {
    logInVeteran();
    tq::MenuLadder* ladder = openLadder();
    ASSERT_NE(ladder, nullptr);
    ASSERT_EQ(focusName(), "btnExchange");
    press({Key::Right, Key::Down});
    const std::string row = focusedRow(ladder);
    ASSERT_FALSE(row.empty());
    press(Key::Right);  // the list cannot move right: the log's button
    ASSERT_EQ(focusName(), "you");
    press(Key::Left);
    EXPECT_TRUE(ladder->getOpListFocus().isInstalled());
    EXPECT_EQ(focusedRow(ladder), row);
    EXPECT_TRUE(seen(ladder->getOpListFocus().getCurButton()->node));
    EXPECT_TRUE(pointerWhollySeen());
}

}  // namespace
