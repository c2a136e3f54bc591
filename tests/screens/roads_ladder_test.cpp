// The reputation ladder's road, by remote at each of the four hours and on a second day after a
// server restart. A new club finds the ladder locked on the game modes; the veteran club joins
// below the world's clubs, beats the club just above and takes its rank, collects its rank's
// reputation and spends some of it in the exchange; the next day at the same hour its challenges
// and the exchange's daily limit start again, the next collection is due, and it climbs once
// more. Legs on the clock: the day's challenges and exchanges, the collection every eight hours.
// The match's playback is the client's alone (the ladder's screen tests play it); the road goes
// on once the server has answered the challenge.
#include <gtest/gtest.h>

#include "getUserGameData_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/hub/MenuGameMode.h"
#include "screens/leagues/MenuLadder.h"
#include "screens/leagues/MenuLadderExchange.h"
#include "tests/screens/RoadFixture.h"
#include "ui/MenuFragResult.h"
#include "ui/TextFormat.h"

namespace {

using namespace roadtest;
namespace ts = clubsim::transport;

class LadderRoadTest : public RoadTest {
protected:
    tq::MenuLadder* openLadder() {
        tq::MenuGameMode* modes = openModes();
        if (!modes) return nullptr;
        pressEntryOf(modes->getKeyState().getButtons(), find("btnLadder"));
        return dynamic_cast<tq::MenuLadder*>(top());
    }

    std::string riseUpText(tq::MenuCommon* menu) {
        engine::Node* box = menu->getAutoReleaseMsgBox();
        return box ? textOf("langMsg", box) : std::string();
    }

    std::string focusedRow(tq::MenuLadder* ladder, const char* label = "name") {
        const buttonInfo* focus = ladder->getOpListFocus().getCurButton();
        return focus && focus->node ? textOf(label, focus->node->getParent()) : std::string();
    }

    // Down through the opponents (the focus enters on the top row) to the club of the rank.
    void downToRank(tq::MenuLadder* ladder, int rank) {
        for (int i = 0; i < 8 && focusedRow(ladder, "rank") != std::to_string(rank); ++i) press(Key::Down);
        ASSERT_EQ(focusedRow(ladder, "rank"), std::to_string(rank));
    }
};

TEST_P(LadderRoadTest, ANewClubFindsItLockedAndTheVeteranClimbsOnTwoDays) {
    // A new club: the ladder's lock tells the level it needs; its button opens nothing.
    ASSERT_NO_FATAL_FAILURE(startNewClub("ladder-road"));
    const int limit = store().getGlobalVals().ReputationLevelLimit;
    ASSERT_LT(int(user().Level), limit);
    tq::MenuGameMode* modes = openModes();
    ASSERT_NE(modes, nullptr);
    expectTheModeLocked(modes, "ladderLockNode", "lblLaderLocker", "btnLadder", limit);
    EXPECT_EQ(riseUpText(modes), tq::textWith(258, limit));
    closeAll();

    ASSERT_NO_FATAL_FAILURE(logInTheVeteran());
    // Six world clubs hold ranks 1 to 6: the club joins at 7, climbs to 6, then to 5. Rank r
    // earns ReputationGot[r]; the exchange's first offer costs 20 and gives 2,000 coins.
    const auto earned = store().getGlobalVals().ReputationGot;
    int reputation = 0;
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE(day);
        if (day == 1) {
            nextDayAfterARestart(1);
        }
        const int rank = 7 - day;
        tq::MenuLadder* ladder = openLadder();
        ASSERT_NE(ladder, nullptr);
        EXPECT_EQ(textOf("rank"), tq::textWith(265, rank));
        EXPECT_TRUE(seenText(tq::textWith(265, rank)));
        EXPECT_EQ(textOf("challengeRemain"), "0/3") << "the day's challenges start again";

        // The collection is due: from joining, and eight hours after the last one.
        ASSERT_TRUE(shown("btnRecieve"));
        ladder->getKeyState().setkeybyname("btnRecieve");
        press(Key::Enter);
        settle();
        frame();
        reputation += earned.at(size_t(rank));
        EXPECT_EQ(riseUpText(ladder), tq::textWith(269, earned.at(size_t(rank))));
        EXPECT_EQ(textOf("popularity"), tq::textWith(267, reputation));
        EXPECT_FALSE(shown("btnRecieve")) << "the next collection counts down";

        // Right from the exchange into the list, then down to the club just above.
        ladder->getKeyState().setkeybyname("btnExchange");
        press(Key::Right);
        EXPECT_FALSE(focusedRow(ladder).empty());
        ASSERT_NO_FATAL_FAILURE(downToRank(ladder, rank - 1));
        faults().setNextMatch({2, 0});
        press(Key::Enter);
        settle();
        untilRunning(top());
        ASSERT_TRUE(topIs(tq::ScreenType::ScnPreview)) << dialogMessage();
        EXPECT_EQ(int(user().ReputationRank), rank - 1);
        closeAll();

        ladder = openLadder();
        ASSERT_NE(ladder, nullptr);
        EXPECT_EQ(textOf("rank"), tq::textWith(265, rank - 1));
        EXPECT_EQ(textOf("challengeRemain"), "1/3");
        EXPECT_TRUE(seenText("1/3"));

        // The exchange: the bag of coins, the day's first.
        ASSERT_EQ(focusName(), "btnExchange");
        const int coins = loadUserGameData().UserBaseInfo.SoftMoney;
        press(Key::Enter);
        untilRunning(top());
        settle();
        frame();
        auto* exchange = dynamic_cast<tq::MenuLadderExchange*>(top());
        ASSERT_NE(exchange, nullptr);
        ASSERT_NO_FATAL_FAILURE(takeTheFirstOffer());
        reputation -= 20;
        EXPECT_EQ(loadUserGameData().UserBaseInfo.SoftMoney, coins + 2000);
        ASSERT_NO_FATAL_FAILURE(closeTheOffersGains(exchange));
        closeAll();
    }

    // A restarted server has the rank, the reputation and the day's challenge.
    startWorld();
    const ts::getUserGameData::Response data = loadUserGameData();
    EXPECT_EQ(data.UserBaseInfo.ReputationRank, 5);
    EXPECT_EQ(data.UserBaseInfo.Reputation, reputation);
    EXPECT_EQ(data.UserBaseInfo.ReputationCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Hours, LadderRoadTest, ::testing::ValuesIn(firstDayMoments()), momentName);

}  // namespace
