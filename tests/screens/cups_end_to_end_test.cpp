// A cup followed against the stand-in game server, from the game-mode hub's cup button: the list,
// the sign-up in the window, the progress screen taking the sign-up screen's place when the
// server's clock passes the window, the rounds up to the last sixteen played, a replay of one of
// their matches from the bracket and back, and the signed-up mark on the list, also after the
// server restarts.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "game/AClub.h"
#include "match/MenuLoadingIngame.h"
#include "match/MenuLoadingMainMenu.h"
#include "match/ScnAmazingBattle.h"
#include "match/ScnGameEndReplay.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cups/MenuAChampionship.h"
#include "screens/cups/MenuChampionshipFlow.h"
#include "screens/cups/MenuChampionships.h"
#include "screens/cups/MenuChart16.h"
#include "screens/hub/MenuGameMode.h"
#include "tests/screens/cups_test_support.h"
#include "tools/gameserver/ServerClock.h"

namespace {

using namespace cupstest;

class CupEndToEndTest : public CupTest {
protected:
    // The row of a cup on the list.
    engine::Node* rowOf(int cupId) {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("lstChampionship"));
        if (!list) return nullptr;
        for (engine::Node* row : list->getInnerContainer()->getChildren())
            if (row->getTag() == cupId) return row;
        return nullptr;
    }
    void pressEntryOf(const KeyMgr::ButtonMap& buttons, engine::Node* node) {
        for (const auto& entry : buttons)
            if (entry.second.node == node) {
                KeyMgr::pressEntry(entry.second);
                frame();
                return;
            }
        ADD_FAILURE() << "not registered";
    }
};

// The Harbour Championship (Id 501) of the world: an edition every two hours, its sign-up the
// first hour of every even hour (UTC), then five minutes a state; the harness's clock starts at
// 08:00, the edition's sign-up ends at 09:00.
constexpr int64_t kSignUpEnd = 1800000000 + 3600;
constexpr int64_t kStateLength = 300;

TEST_F(CupEndToEndTest, ACupIsSignedUpFollowedToItsLastSixteenAndReplayedFromTheBracket) {
    const std::string stateDir = pictureFolder() + "/cup-state";
    std::filesystem::remove_all(stateDir);
    std::filesystem::create_directories(stateDir);
    ASSERT_NO_FATAL_FAILURE(startServer(stateDir));
    ASSERT_NO_FATAL_FAILURE(logInAsVeteran());
    ASSERT_GE(user().Level, store().getGlobalVals().ChampionshipLevelLimit);
    const int diamonds = user().HardMoney;

    auto* modes = open<tq::MenuGameMode>();
    pressEntryOf(modes->getKeyState().getButtons(), find("btnCup"));
    ASSERT_TRUE(settle());
    frame();
    auto* list = dynamic_cast<tq::MenuChampionships*>(top());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(rowOf(501), nullptr);
    EXPECT_NE(rowOf(502), nullptr);
    EXPECT_EQ(rowOf(503), nullptr) << "the invalid cup has no row";
    EXPECT_EQ(textOf("state", rowOf(501)), text(101));
    EXPECT_FALSE(shown("signuped", rowOf(501)));
    picture("cups-list");

    // The remote: the focus starts on the first cup's picture.
    ASSERT_EQ(focusedNode(), find("btnimagex", rowOf(501)));
    press(Key::Enter);
    ASSERT_TRUE(settle());
    frame();
    auto* signUp = dynamic_cast<tq::MenuAChampionship*>(top());
    ASSERT_NE(signUp, nullptr);
    untilRunning(signUp);
    EXPECT_TRUE(shown("n0"));
    EXPECT_FALSE(shown("n1"));
    wait(0.5);
    picture("cups-sign-up");

    ASSERT_EQ(focusedNode(), find("onSignUp"));
    press(Key::Enter);
    ASSERT_TRUE(settle());
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(49));
    pressDialogButton(40);
    ASSERT_TRUE(settle());
    frame();
    EXPECT_EQ(top(), signUp);
    EXPECT_TRUE(signUp->getIsSignUp());
    wait(0.5);
    EXPECT_TRUE(shown("n1"));
    EXPECT_FALSE(shown("n0"));

    // The window passes on the server's clock and on the screen's countdown: the progress
    // screen takes the sign-up screen's place.
    serverClock_ = kSignUpEnd + 1;
    frame(float(kSignUpEnd - kStartTime));
    ASSERT_TRUE(settle());
    frame();
    auto* flow = dynamic_cast<tq::MenuChampionshipFlow*>(top());
    ASSERT_NE(flow, nullptr);
    untilRunning(flow);
    EXPECT_EQ(flow->getChampionshipState(), 1);
    EXPECT_TRUE(flow->getIsSignUp());
    EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 4u) << "base, game modes, list, progress";

    // Until the last sixteen have played (state 6 comes after their round).
    for (int state = 2; state <= 6; ++state) {
        serverClock_ = kSignUpEnd + (state - 1) * kStateLength + 1;
        frame(float(kStateLength));
        ASSERT_TRUE(settle());
        frame();
        ASSERT_EQ(top(), flow);
        EXPECT_EQ(flow->getChampionshipState(), state);
    }
    wait(0.5);
    EXPECT_EQ(textOf("steptitle"), text(89) + text(92));
    EXPECT_TRUE(shown("btnFormation"));
    picture("cups-progress");

    ASSERT_TRUE(tap("btnChart16"));
    ASSERT_TRUE(settle());
    frame();
    auto* chart = dynamic_cast<tq::MenuChart16*>(top());
    ASSERT_NE(chart, nullptr);
    untilRunning(chart);
    EXPECT_EQ(chart->getVsMap().size(), 24u) << "sixteen entrants and the eight winners of their round";
    EXPECT_EQ(chart->getVsMap().at(4).UserId, kVeteranId);
    EXPECT_EQ(chart->getKeyControl().getButtons().size(), 8u);
    picture("cups-bracket");

    // The focus starts on the replay of the lowest match, 16; its log plays.
    ASSERT_EQ(focusedNode()->getTag(), 16);
    press(Key::Enter);
    ASSERT_TRUE(settle());
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuLoadingIngame*>(top()), nullptr);
    EXPECT_TRUE(store().getReplayMode());
    EXPECT_EQ(store().CurrentClub0->getTeamData().TeamID, kVeteranId);
    tq::ScnAmazingBattle* battle = nullptr;
    ASSERT_TRUE(
        stepUntil([&] { return (battle = dynamic_cast<tq::ScnAmazingBattle*>(top())) != nullptr; }, 90));
    untilRunning(battle);
    const auto& vs = chart->getVsMap();
    EXPECT_EQ(battle->getGameResult().Score0, vs.at(4).Score);
    EXPECT_EQ(battle->getGameResult().Score1, vs.at(12).Score);
    ASSERT_TRUE(stepUntil([&] { return shown("btnSkip"); }, 30));
    ASSERT_TRUE(tap("btnSkip"));
    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<tq::ScnGameEndReplay*>(top()) != nullptr; }, 30));
    untilRunning(top());
    press(Key::Enter);
    ASSERT_TRUE(stepUntil([&] { return top() == chart && running() == chart; }, 120));

    // Back to the list, which asks for the cups again: the cup shows the sign-up.
    press(Key::Back);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(stepUntil([&] { return running() == flow; }, 30));
    ASSERT_TRUE(settle());
    press(Key::Back);
    ASSERT_TRUE(stepUntil([&] { return running() == list; }, 30));
    ASSERT_TRUE(settle());
    frame();
    ASSERT_NE(rowOf(501), nullptr);
    EXPECT_TRUE(shown("signuped", rowOf(501)));

    // A restarted server keeps the sign-up and the price paid.
    service_.reset();
    ASSERT_NO_FATAL_FAILURE(startServer(stateDir));
    ts::getUserBase::Request base;
    base.__set_ClientInfo(store().makeClientInfo());
    base.__set_UserId(kVeteranId);
    const auto stored = call<ts::getUserBase::Request, ts::getUserBase::Response>(0, base);
    EXPECT_EQ(stored.UserBase.HardMoney, diamonds - 20);
    list->getAllChampionships();
    ASSERT_TRUE(settle());
    frame();
    ASSERT_NE(rowOf(501), nullptr);
    EXPECT_TRUE(shown("signuped", rowOf(501)));
    EXPECT_FALSE(shown("signuped", rowOf(502)));
}

// The cup list opened from the game modes at four hours of the server's day: one club cup open
// for sign-up at each, the other playing its rounds or, in its last minutes, closed; the season
// counts the editions, and last season's bracket is an edition played, complete.
TEST_F(CupEndToEndTest, AtEveryHourOneCupOfTheListIsOpenForSignUp) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(logInAsVeteran());
    const int64_t day = clubsim::gameserver::calendar::dayOf(kStartTime);
    const struct {
        int hour, minute;
        int open, other;  // the cup open for sign-up, the other club cup
        int otherText;    // what the other's row says: 103 in progress, 102 finished
    } cases[] = {
        {3, 0, 502, 501, 103}, {11, 0, 502, 501, 103}, {18, 40, 501, 502, 103}, {23, 59, 502, 501, 102}};
    std::set<std::string> seasons;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        const int64_t moment = clubsim::gameserver::calendar::moment(day, c.hour, c.minute);
        serverClock_ = moment;
        setNow(moment);
        auto* modes = open<tq::MenuGameMode>();
        pressEntryOf(modes->getKeyState().getButtons(), find("btnCup"));
        ASSERT_TRUE(settle());
        frame();
        auto* list = dynamic_cast<tq::MenuChampionships*>(top());
        ASSERT_NE(list, nullptr);
        ASSERT_NE(rowOf(c.open), nullptr);
        ASSERT_NE(rowOf(c.other), nullptr);
        EXPECT_TRUE(drawLog().seen(find("state", rowOf(c.open))));
        EXPECT_EQ(textOf("state", rowOf(c.open)), text(101));
        EXPECT_EQ(textOf("state", rowOf(c.other)), text(c.otherText));
        seasons.insert(textOf("season", rowOf(c.open)));
        picture("cups-list-" + std::to_string(c.hour) + std::to_string(c.minute));

        // Last season of the cup open: a whole bracket, not this edition's (none played yet).
        pressEntryOf(list->getListFocus().getButtons(), find("btnshangjie", rowOf(c.open)));
        ASSERT_TRUE(settle());
        frame();
        auto* chart = dynamic_cast<tq::MenuChart16*>(top());
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->getVsMap().size(), 31u) << "an edition played to its final";
        while (QuorvelLib::Director::s_sceneStack.size() > 1) QuorvelLib::Director::popScene();
        untilRunning(top());
    }
    EXPECT_EQ(seasons.size(), 4u) << "four editions, four seasons";
}

}  // namespace
