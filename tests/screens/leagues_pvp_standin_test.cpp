// PvP against the stand-in game server in-process: from the main menu a club past the PvP level
// searches the world's rival, locks one of its pieces and challenges it; the computed win plays
// to its end and the way back leads to the PvP entry, with today's count one higher and the
// pieces taken in the bag, as a restarted server still has them. From its first PvP match on the
// world's clubs attack the club on the server clock: the hub pops their attacks up once; and last
// week's credit reward is claimed on the leaderboard by remote.
#include <gtest/gtest.h>

#include "calcMatch_types.h"
#include "framework/Director.h"
#include "getGlobalVals_types.h"
#include "getPvPMatchLog_types.h"
#include "getUserGameData_types.h"
#include "match/ScnAccount.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Text.h"
#include "receiveCreditRewards_types.h"
#include "screens/hub/MenuMain.h"
#include "screens/leagues/MenuPvPDetail.h"
#include "screens/leagues/MenuPvPLogs.h"
#include "screens/leagues/MenuPvPSearch.h"
#include "searchOpponent_types.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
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

    // A search and a PvP match against the world's rival, straight to the server, won so.
    void playPvP(int goals, int conceded) {
        ts::searchOpponent::Request search;
        search.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        ASSERT_EQ(int(serve<34>(search).Result), 0);
        faults().setNextMatch({goals, conceded});
        ts::calcMatch::Request match;
        match.__set_UserId(search.UserId);
        match.__set_TeamId0(search.UserId);
        match.__set_TeamId1(9001);
        match.__set_MatchMode(clubsim::structs::MatchMode::MODE_PVP);
        ASSERT_EQ(int(serve<38>(match).Result), 0);
    }

    // The attacks the login chain stores (its PvP log step, AttackNotice true).
    void loadAttackNotices() {
        ts::getPvPMatchLog::Request notices;
        notices.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        notices.__set_AttackNotice(true);
        store().setPvPLog(serve<64>(notices).PvPMatchLogList);
    }

    // Every screen above the harness's base closed.
    void closeAll() {
        while (QuorvelLib::Director::s_sceneStack.size() > 1) QuorvelLib::Director::popScene();
        untilRunning(top());
        settle();
    }

    // The count a red dot shows ("" while it is hidden).
    std::string dotText(const std::string& name) {
        if (!shown(name)) return "";
        engine::Node* dot = find(name);
        auto* label = dot->getChildren().empty()
                          ? nullptr
                          : dynamic_cast<engine::ui::Text*>(dot->getChildren().front());
        return label ? label->getString() : std::string("<no label>");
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

// The club plays its first PvP match in the morning; by the next morning the world's clubs have
// attacked it three times. The hub, as the login chain leaves it, pops the attacks up with their
// attackers; OK closes it, and the next login tells them no more, also after a restart.
TEST_F(PvPStandInTest, TheAttacksOfTheWorldsClubsPopUpOnTheHubOnce) {
    logInVeteran();
    takeTodaysSignIn();
    ASSERT_NO_FATAL_FAILURE(playPvP(2, 0));
    setServerTime(serverMoment(1, 8));
    takeTodaysSignIn();
    loadAttackNotices();
    const auto attacks = store().getPvPLog();
    ASSERT_EQ(attacks.size(), 3u) << "15:00 and 21:00 of the first day, 07:00 of the second";

    ASSERT_TRUE(openTheAttackLog());
    for (const auto& attack : attacks) EXPECT_TRUE(seenText(attack.opName)) << attack.opName;
    EXPECT_TRUE(seenText("Lv " + std::to_string(attacks.front().opLevel)));
    EXPECT_TRUE(seenText(tq::MenuPvPLogs::matchAge(3600))) << "the latest an hour ago";
    picture("leagues-attacks-popup");
    closeTheAttackLog(attacks.size());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));

    // The next login, on a restarted server: nothing new to tell, the hub stays calm.
    closeAll();
    startWorld();
    loadAttackNotices();
    EXPECT_TRUE(store().getPvPLog().empty());
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    frame();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));
}

// A week's PvP win; on Monday the leaderboard shows last week's reward waiting, the remote claims
// it, the gains show and the red dot goes; the server pays it once, also after a restart.
TEST_F(PvPStandInTest, LastWeeksCreditRewardIsClaimedOnTheLeaderboard) {
    logInVeteran();
    takeTodaysSignIn();
    ASSERT_NO_FATAL_FAILURE(playPvP(2, 0));
    loadUserGameData();
    auto openBoards = [this] {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return false;
        untilRunning(top());
        settle();
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        if (!hub) return false;
        hub->getKeyControl().setkeybyname("paihangbang");
        press(Key::Enter);
        settle();
        untilRunning(top());
        settle();
        frame();
        return topIs(tq::ScreenType::MenuLeaderboard);
    };
    // This week: the club's own row reads its credit as the list does; no reward waits yet.
    ASSERT_TRUE(openBoards());
    EXPECT_TRUE(seen(find("fans", find("myPvpPos"))));
    EXPECT_EQ(textOf("fans", find("myPvpPos")), "10");
    EXPECT_EQ(dotText("amRewardCount"), "");

    // Monday (the harness's first day is a Friday), on a restarted server.
    closeAll();
    setServerTime(serverMoment(3, 9));
    startWorld();
    takeTodaysSignIn();
    loadUserGameData();
    ASSERT_TRUE(openBoards());
    EXPECT_EQ(dotText("amRewardCount"), "1");
    EXPECT_TRUE(seen("amRewardCount"));
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnShowBonus")) << "the page's first entry";
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnReceiveBonus")) << "beside it";
    picture("leagues-credit-reward");
    const int diamonds = user().HardMoney;
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the gains";
    const auto bands = store().getGlobalVals().mapCreditRewards;
    EXPECT_EQ(user().HardMoney, diamonds + bands.at(1).HardMoney) << "the first place's band";
    EXPECT_EQ(loadUserGameData().UserBaseInfo.HardMoney, diamonds + bands.at(1).HardMoney);
    wait(3.0);
    press(Key::Back);
    untilRunning(top());
    frame();
    EXPECT_EQ(dotText("amRewardCount"), "");

    // Once: the server pays it no more, also after a restart.
    startWorld();
    ts::receiveCreditRewards::Request again;
    again.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
    EXPECT_EQ(int(serve<153>(again).Result), 1);
}

}  // namespace
