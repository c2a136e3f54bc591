// The grade league's reward-card draw against the stand-in game server in-process: a club of its
// own beats a club of its group from the league's match choice, the match plays to its end and
// the way back shows the draw over the league; the picks are charged and credited by the server
// as the screen shows them, and a restarted server still knows the draws made.
#include <gtest/gtest.h>

#include "drawRewardCard_types.h"
#include "getGradeLeagues_types.h"
#include "match/ScnAccount.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Director.h"
#include "screens/leagues/MenuChoiceRewardCards.h"
#include "screens/leagues/MenuGradeLeagueTactics.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"
#include "userGradeLeague_types.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using Draw = tq::MenuChoiceRewardCards;

class RewardCardsStandInTest : public storytest::StandInStoryTest {
protected:
    // A club of its own, logged in as the login chain leaves it.
    void logInOwnClub() {
        club_ = createClub("grade-league-drawer");
        logInClub(club_);
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        loadUserGameData();
    }

    // The grade league as the main menu opens it (its grade table and league state stored), and
    // its challenge of the group's first other club: the match choice. The club's id, or 0.
    int openMatchChoice() {
        ts::userGradeLeague::Request ask;
        ask.__set_UserId(club_.userId);
        ask.__set_FetchLeaderboard(true);
        store().setGradLeagues(serve<174>({}));
        store().setMyGradLeague(serve<175>(ask));
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuGradeLeague)) return 0;
        league_ = top();
        untilRunning(league_);
        int opponent = 0;
        for (const auto& row : store().getMyGradLeague().Leaderboard) {
            if (row.UserBriefBase.Id != club_.userId) {
                opponent = row.UserBriefBase.Id;
                break;
            }
        }
        tq::ScreenCreators::shared().push(tq::ScreenType::MenuGradeLeagueTactics, [opponent](QuorvelLib::Scene* s) {
            if (auto* tactics = dynamic_cast<tq::MenuGradeLeagueTactics*>(s)) tactics->setOppId(opponent);
        });
        untilRunning(top());
        settle();
        return dynamic_cast<tq::MenuGradeLeagueTactics*>(top()) ? opponent : 0;
    }

    // The computed match played to its end, through its result, to the draw.
    Draw* playMatchToTheDraw() {
        tq::ScnAmazingBattle* battle = nullptr;
        if (!stepUntil([&] { return (battle = dynamic_cast<tq::ScnAmazingBattle*>(top())) != nullptr; }, 90))
            return nullptr;
        if (!stepUntil([&] { return battle->hasPushedEndScene(); }, 30 * 60 * 8)) return nullptr;
        untilRunning(top());
        settle();
        press(Key::Enter);
        // The settlement, for the modes that show one, leads on the same way.
        if (auto* settlement = dynamic_cast<tq::ScnAccount*>(top())) {
            untilRunning(settlement);
            wait(1.0);
            if (dynamic_cast<tq::MenuLevelUp*>(top()) != nullptr) {
                press(Key::Back);
                stepUntil([&] { return engine::Director::shared().getRunningScene() == settlement; }, 30);
            }
            wait(2.0);
            press({Key::Right, Key::Enter});
        }
        Draw* draw = nullptr;
        stepUntil(
            [&] {
                draw = dynamic_cast<Draw*>(top());
                return draw && engine::Director::shared().getRunningScene() == draw;
            },
            120);
        settle();
        return draw;
    }

    // A pick of the card, confirmed when it asks, its answer in and the card turned.
    void pickConfirmed(Draw* draw, int card) {
        draw->getKeyState().setkeybyname("RewardCard" + std::to_string(card));
        press(Key::Enter);
        settle();
        if (dialog()) {
            pressDialogButton(Draw::kConfirmButton);
            settle();
        }
        wait(1.0);
    }

    ts::drawRewardCard::Response drawAgain(int index) {
        ts::drawRewardCard::Request request;
        request.__set_UserId(club_.userId);
        request.__set_CardBatch(store().getMatchBatch());
        request.__set_DrawIndex(int8_t(index));
        return serve<176>(request);
    }

    NewClub club_;
    QuorvelLib::Scene* league_ = nullptr;
};

TEST_F(RewardCardsStandInTest, AWonMatchReturnsWithTheDrawWhosePicksTheServerChargesAndKeeps) {
    logInOwnClub();
    ASSERT_NE(openMatchChoice(), 0);
    faults().setNextMatch({2, 0});
    auto* tactics = dynamic_cast<tq::MenuGradeLeagueTactics*>(top());
    tactics->getKeyState().setkeybyname("btnNormalMatch");
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::ScnPreview)) << dialogMessage();
    EXPECT_EQ(store().getGradeLeagueRewards().RewardCards.size(), 6u) << "the batch's cards, stored";

    Draw* draw = playMatchToTheDraw();
    ASSERT_NE(draw, nullptr);
    const auto& stack = QuorvelLib::Director::s_sceneStack;
    EXPECT_EQ(stack.at(stack.size() - 2), league_) << "over the league";
    wait(5.6);
    ASSERT_TRUE(draw->canPickCards());

    // The world's prices: free, 1,000 coins, 20 diamonds; pick k yields the world's card k.
    const clubsim::structs::Userbase before = user();
    pickConfirmed(draw, 0);
    pickConfirmed(draw, 4);
    EXPECT_EQ(user().SoftMoney, before.SoftMoney + 500 + 1000) << "credited as sent";
    pickConfirmed(draw, 2);
    EXPECT_EQ(user().HardMoney, before.HardMoney - 20);
    EXPECT_EQ(user().SkillDrug, before.SkillDrug + 5);
    EXPECT_TRUE(seenText(std::to_string(before.HardMoney - 20))) << "the diamond bar";
    EXPECT_EQ(draw->getDrawNumber(), 4);

    // A restarted server: the club's figures and the draws made are kept.
    startWorld();
    logInClub(club_);
    const auto reloaded = loadUserGameData();
    EXPECT_EQ(reloaded.UserBaseInfo.HardMoney, before.HardMoney - 20);
    EXPECT_EQ(reloaded.UserBaseInfo.SoftMoney, before.SoftMoney + 500);
    EXPECT_EQ(reloaded.UserBaseInfo.SkillDrug, before.SkillDrug + 5);
    EXPECT_EQ(drawAgain(3).Result, -3) << "drawn already";
    const auto fourth = drawAgain(4);
    EXPECT_EQ(fourth.Result, 0) << fourth.Message;
    EXPECT_EQ(fourth.Rewards.HardMoney, 20);

    press(Key::Back);
    settle();
    untilRunning(league_);
    EXPECT_EQ(top(), league_);
}

}  // namespace
