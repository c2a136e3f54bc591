// The cups' road, by remote at each of the four hours and on a second day after a server restart.
// A new club finds the cups locked on the game modes; the veteran club signs up for the cup whose
// sign-up is open at that hour, follows it on the progress screen once the window has passed to
// its last sixteen played, watches it close, and when the next edition's sign-up opens is told its
// sign-up is over and goes back to the list, where the new edition takes a sign-up. The next day
// at the same hour it signs up for that day's edition, and the history holds yesterday's. Legs on
// the clock: the cup open at the hour (one of the two club cups at every hour; at 23:59 the last
// edition of the day plays its rounds after midnight), the states, the next edition.
#include <gtest/gtest.h>

#include <typeinfo>

#include "getChampionshipVsMap_types.h"
#include "getChampionships_types.h"
#include "getChampionshipHistory_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cups/MenuAChampionship.h"
#include "screens/cups/MenuChampionshipFlow.h"
#include "screens/cups/MenuChampionships.h"
#include "screens/hub/MenuGameMode.h"
#include "tests/screens/RoadFixture.h"
#include "ui/TextFormat.h"

namespace {

using namespace roadtest;
namespace ts = clubsim::transport;

// The world's club cups: the Harbour Championship's sign-up the first hour of every even hour
// (UTC), the Coast Championship's the hour after; five minutes a state after the window.
constexpr int kHarbour = 501;
constexpr int kCoast = 502;
constexpr int64_t kStateLength = 300;

class CupsRoadTest : public RoadTest {
protected:
    int openCup() const { return GetParam().hour % 2 == 0 ? kHarbour : kCoast; }

    // The end of the sign-up window open at the road's hour of that day.
    int64_t windowEnd(int day) const { return serverMoment(day, GetParam().hour + 1, 0); }

    engine::Node* rowOf(int cupId) {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("lstChampionship"));
        if (!list) return nullptr;
        for (engine::Node* row : list->getInnerContainer()->getChildren())
            if (row->getTag() == cupId) return row;
        return nullptr;
    }

    tq::MenuChampionships* openList() {
        tq::MenuGameMode* modes = openModes();
        if (!modes) return nullptr;
        pressEntryOf(modes->getKeyState().getButtons(), find("btnCup"));
        return dynamic_cast<tq::MenuChampionships*>(top());
    }

    // From the list: the open cup's sign-up screen, its sign-up by remote; the diamonds spent.
    tq::MenuAChampionship* signUp(tq::MenuChampionships* list) {
        engine::Node* row = rowOf(openCup());
        if (!row) return nullptr;
        EXPECT_EQ(textOf("state", row), text(101)) << "open for sign-up";
        EXPECT_FALSE(shown("signuped", row));
        pressEntryOf(list->getListFocus().getButtons(), find("btnimagex", row));
        auto* screen = dynamic_cast<tq::MenuAChampionship*>(top());
        if (!screen) return nullptr;
        untilRunning(screen);
        EXPECT_TRUE(seen("n0"));
        EXPECT_EQ(focusedNode(), find("onSignUp"));
        press(Key::Enter);
        settle();
        frame();
        if (dialog()) pressDialogButton(40);
        settle();
        frame();
        EXPECT_TRUE(screen->getIsSignUp());
        return screen;
    }

    // Both clocks to that moment, the screen's countdown passing with them.
    void passTo(int64_t moment) {
        const int64_t from = serverTime_;
        setServerTime(moment);
        frame(float(moment - from));
        settle();
        frame();
    }
};

TEST_P(CupsRoadTest, ANewClubFindsThemLockedAndTheVeteranPlaysTheCupOfTheHourOnTwoDays) {
    // A new club: the cups' lock tells the level they need; the button opens nothing.
    ASSERT_NO_FATAL_FAILURE(startNewClub("cups-road"));
    const int limit = store().getGlobalVals().ChampionshipLevelLimit;
    ASSERT_LT(int(user().Level), limit);
    tq::MenuGameMode* modes = openModes();
    ASSERT_NE(modes, nullptr);
    expectTheModeLocked(modes, "cupLockNode", "lblCupLocker", "btnCup", limit);
    closeAll();

    ASSERT_NO_FATAL_FAILURE(logInTheVeteran());
    const int diamonds = user().HardMoney;
    tq::MenuChampionships* list = openList();
    ASSERT_NE(list, nullptr);
    tq::MenuAChampionship* screen = signUp(list);
    ASSERT_NE(screen, nullptr);
    const int price = diamonds - loadUserGameData().UserBaseInfo.HardMoney;
    EXPECT_EQ(price, openCup() == kHarbour ? 20 : 0);

    // The window passes: the progress screen takes the sign-up screen's place, then follows the
    // states to the last sixteen played (state 6 comes after their round).
    passTo(windowEnd(0) + 1);
    auto* flow = dynamic_cast<tq::MenuChampionshipFlow*>(top());
    ASSERT_NE(flow, nullptr) << "the progress screen";
    untilRunning(flow);
    EXPECT_EQ(flow->getChampionshipState(), 1);
    EXPECT_TRUE(flow->getIsSignUp());
    for (int state = 2; state <= 6; ++state) {
        passTo(windowEnd(0) + (state - 1) * kStateLength + 1);
        ASSERT_EQ(top(), flow);
        EXPECT_EQ(flow->getChampionshipState(), state);
    }
    // A club still in the running has its line-up, editable in an even state; one knocked out in
    // the round (the scores are the edition's) has it moved away.
    EXPECT_EQ(bool(seen("btnFormation")), !flow->getIsWashedOut());
    ts::getChampionshipVsMap::Request bracket;
    {
        const auto cup = ask<56>().Championships.at(openCup());
        bracket.__set_ChampionshipId(cup.ChampionshipId);
        bracket.__set_Season(cup.Season);
    }
    const auto map = ask<58>(bracket).ChampionshipVsMap;
    ASSERT_EQ(map.count(4), 1u);
    EXPECT_EQ(map.at(4).UserId, user().Id) << "the club in the bracket";
    EXPECT_EQ(map.size(), 24u) << "sixteen entrants and the eight winners of their round";

    // The cup closes; when the next edition's sign-up opens the screen says the sign-up is over.
    // OK, then Back: the list offers the new edition's sign-up.
    passTo(windowEnd(0) + 11 * kStateLength + 1);
    EXPECT_EQ(flow->getChampionshipState(), 12) << "closed";
    passTo(windowEnd(0) + 3600 + 1);
    ASSERT_NE(dialog(), nullptr) << "the sign-up lost";
    EXPECT_EQ(dialogTitle(), text(84));
    pressDialogButton(40);
    settle();
    frame();
    EXPECT_EQ(top(), flow);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(webLockCount(), 0);
    EXPECT_EQ(dialog(), nullptr);
    press(Key::Back);
    settle();
    stepUntil([&] { return running() == list; }, 30);
    settle();
    frame();
    ASSERT_EQ(top(), list) << "Back leads to the list, not " << (top() ? typeid(*top()).name() : "none");
    ASSERT_NE(rowOf(openCup()), nullptr);
    EXPECT_EQ(textOf("state", rowOf(openCup())), text(101)) << "the new edition's sign-up";
    EXPECT_FALSE(shown("signuped", rowOf(openCup())));
    closeAll();

    // The next day at the road's hour, on a restarted server: that day's edition takes a
    // sign-up, and yesterday's is in the history.
    nextDayAfterARestart(1);
    const auto history = ask<61>().History;
    ASSERT_EQ(history.size(), 1u) << "yesterday's edition is over";
    EXPECT_EQ(history.front().Name, openCup() == kHarbour ? "Harbour Championship" : "Coast Championship");
    const int before = user().HardMoney;
    list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(signUp(list), nullptr);
    EXPECT_EQ(loadUserGameData().UserBaseInfo.HardMoney, before - price);
    closeAll();

    startWorld();
    EXPECT_EQ(ask<56>().Championships.at(openCup()).myChampionTeamId, user().Id) << "kept over a restart";
    EXPECT_EQ(ask<61>().History.size(), 1u) << "the new sign-up keeps yesterday's edition in the history";
}

INSTANTIATE_TEST_SUITE_P(Hours, CupsRoadTest, ::testing::ValuesIn(firstDayMoments()), momentName);

}  // namespace
