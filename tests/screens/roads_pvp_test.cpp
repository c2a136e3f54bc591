// The PvP road and the leaderboards' road, by remote at each of the four hours and on a second
// day after a server restart. A new club meets PvP's level gate on the hub; the veteran club
// searches the world's rival and beats it, the entry counts the day's match and the week's credit;
// by the next day at the same hour the world's clubs have attacked it at their three times and the
// hub pops the attacks up, the day's matches start again and the week's credit stays. The boards
// show the club's credit row this week; on Monday, at the road's hour, last week's credit reward is
// claimed by remote, once. Legs on the clock: the day's PvP count, the attacks (07:00, 15:00,
// 21:00), the week of the credit. The match's playback is the client's alone and is played by the
// PvP screen tests; here the road goes on once the server has answered the challenge.
#include <gtest/gtest.h>

#include "calcMatch_types.h"
#include "getPvPCredit_types.h"
#include "getPvPMatchLog_types.h"
#include "receiveCreditRewards_types.h"
#include "screens/leagues/MenuPvPDetail.h"
#include "screens/leagues/MenuPvPLogs.h"
#include "screens/leagues/MenuPvPSearch.h"
#include "searchOpponent_types.h"
#include "tests/screens/RoadFixture.h"
#include "ui/MenuFragResult.h"
#include "ui/TextFormat.h"

namespace {

using namespace roadtest;
namespace ts = clubsim::transport;

class PvPRoadTest : public RoadTest {
protected:
    // The hub's PvP button (Up from its first focus) pressed: the PvP entry, or null.
    tq::MenuPvPSearch* openPvP() {
        if (!openHub()) return nullptr;
        EXPECT_EQ(focusName(), "btnMode");
        press(Key::Up);
        EXPECT_EQ(focusName(), "btnPvP");
        press(Key::Enter);
        settle();
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuPvPSearch*>(top());
    }

    // From the entry: the search, the world's rival shown, the challenge won 2:0 as the server
    // computes it; the preview of the match comes.
    void searchAndBeatTheRival() {
        press(Key::Enter);
        settle();
        untilRunning(top());
        auto* detail = dynamic_cast<tq::MenuPvPDetail*>(top());
        ASSERT_NE(detail, nullptr);
        settle();
        frame();
        ASSERT_TRUE(detail->isOpponentShown()) << textOf("errorMsg");
        EXPECT_TRUE(seenText("Gull Rock Rovers"));
        faults().setNextMatch({2, 0});
        detail->setkeybyname("btnChallenge");
        press(Key::Enter);
        settle();
        untilRunning(top());
        ASSERT_TRUE(topIs(tq::ScreenType::ScnPreview)) << dialogMessage();
        closeAll();
    }

    // The attacks the login chain stores (its PvP log step, AttackNotice true).
    void loadAttackNotices() {
        ts::getPvPMatchLog::Request notices;
        notices.__set_AttackNotice(true);
        store().setPvPLog(ask<64>(notices).PvPMatchLogList);
    }

    // The leaderboards from the hub's map.
    bool openBoards() {
        QuorvelLib::Scene* boards = pressOnTheHub("paihangbang");
        return boards && topIs(tq::ScreenType::MenuLeaderboard);
    }
};

TEST_P(PvPRoadTest, ANewClubMeetsTheGateAndTheVeteranBeatsTheRivalOnTwoDays) {
    // A new club: the hub's PvP button tells the level it needs and opens nothing.
    ASSERT_NO_FATAL_FAILURE(startNewClub("pvp-road"));
    const int limit = store().getGlobalVals().PvpLevelLimit;
    ASSERT_LT(int(user().Level), limit);
    ASSERT_EQ(openPvP(), nullptr);
    EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));
    EXPECT_TRUE(seenText(tq::textWith(256, limit)));
    closeAll();

    ASSERT_NO_FATAL_FAILURE(logInTheVeteran());
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE(day);
        if (day == 1) {
            nextDayAfterARestart(1);
            // The world's clubs attacked at their three times since yesterday's match: the hub,
            // as the login chain leaves it, pops them up; OK closes it.
            loadAttackNotices();
            const auto attacks = store().getPvPLog();
            ASSERT_EQ(attacks.size(), 3u);
            ASSERT_TRUE(openTheAttackLog());
            for (const auto& attack : attacks) EXPECT_TRUE(seenText(attack.opName)) << attack.opName;
            closeTheAttackLog(attacks.size());
            EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));
            closeAll();
            // What the next login stores: nothing new to tell.
            loadAttackNotices();
            EXPECT_TRUE(store().getPvPLog().empty()) << "told once";
        }
        tq::MenuPvPSearch* entry = openPvP();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(textOf("pvpCount"), "0/5") << "the day's matches start again";
        EXPECT_EQ(textOf("score"), day == 0 ? "0" : "10") << "the week's credit";
        ASSERT_NO_FATAL_FAILURE(searchAndBeatTheRival());
        entry = openPvP();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(textOf("pvpCount"), "1/5");
        EXPECT_TRUE(seenText("1/5"));
        EXPECT_EQ(textOf("score"), day == 0 ? "10" : "20");
        closeAll();
    }

    // A restarted server has the day's match and the week's credit.
    startWorld();
    EXPECT_EQ(loadUserGameData().UserBaseInfo.pvpCount, 1);
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 20);
    EXPECT_TRUE([&] {
        loadAttackNotices();
        return store().getPvPLog().empty();
    }()) << "the attacks were told once";
}

TEST_P(PvPRoadTest, TheBoardsShowTheWeeksCreditAndMondayPaysLastWeeksReward) {
    ASSERT_NO_FATAL_FAILURE(logInTheVeteran());
    tq::MenuPvPSearch* entry = openPvP();
    ASSERT_NE(entry, nullptr);
    ASSERT_NO_FATAL_FAILURE(searchAndBeatTheRival());
    loadUserGameData();

    // This week (Friday, then Saturday after a restart): the club's credit row, no reward yet.
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE(day);
        if (day == 1) {
            nextDayAfterARestart(1);
        }
        ASSERT_TRUE(openBoards());
        EXPECT_TRUE(seen(find("fans", find("myPvpPos"))));
        EXPECT_EQ(textOf("fans", find("myPvpPos")), "10");
        EXPECT_EQ(dotText("amRewardCount"), "");
        closeAll();
    }

    // Monday at the road's hour, on a restarted server: the reward waits and is claimed.
    nextDayAfterARestart(3);
    ASSERT_TRUE(openBoards());
    EXPECT_EQ(dotText("amRewardCount"), "1");
    EXPECT_TRUE(seen("amRewardCount"));
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnShowBonus"));
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnReceiveBonus"));
    const int diamonds = loadUserGameData().UserBaseInfo.HardMoney;
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the gains";
    const auto bands = store().getGlobalVals().mapCreditRewards;
    EXPECT_EQ(loadUserGameData().UserBaseInfo.HardMoney, diamonds + bands.at(1).HardMoney);
    wait(3.0);
    press(Key::Back);
    untilRunning(top());
    frame();
    EXPECT_EQ(dotText("amRewardCount"), "");
    closeAll();

    startWorld();
    EXPECT_EQ(int(ask<153>().Result), 1) << "paid once";
    EXPECT_EQ(loadUserGameData().UserBaseInfo.HardMoney, diamonds + bands.at(1).HardMoney);
}

INSTANTIATE_TEST_SUITE_P(Hours, PvPRoadTest, ::testing::ValuesIn(firstDayMoments()), momentName);

}  // namespace
