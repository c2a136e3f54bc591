// The grade league's match choice as a challenge of the league opens it: the power, its bar, its
// effect line and the rule text; the two buttons, once each while a match is out; the chain of
// the match, its reward cards and the league state into the preview, directly or after the power
// effect; and the failures that stop the chain.
#include <gtest/gtest.h>

#include "calcMatch_types.h"
#include "getGradeLeagues_types.h"
#include "getRewardCard_types.h"
#include "platform/engine/ui/LoadingBar.h"
#include "screens/leagues/MenuGradeLeaguePowerEffect.h"
#include "screens/leagues/MenuGradeLeagueTactics.h"
#include "tests/screens/hub_test_support.h"
#include "ui/ScreenCreators.h"
#include "ui/TextFormat.h"
#include "userGradeLeague_types.h"

namespace {

using namespace hubtest;
using tq::ScreenType;
namespace cm = clubsim::transport::calcMatch;
using Tactics = tq::MenuGradeLeagueTactics;

// Handed to the screen as the opponent's id, and expected back as TeamId1 of the match request.
constexpr int kOpponent = 2002;

// Reaches the match choice by way of the league, so the screen starts from league state that
// arrived as an answer. The helpers also build the answers for the chain; a test gives them to the
// server before the press that sets the chain going.
class GradeTacticsTest : public HubTest {
protected:
    // The main menu's grade league (its two answers given), then the match choice against the
    // opponent, set up as the league's challenge button sets it up.
    Tactics* openTactics(int power, int maxPower, const std::string& hint = "Rouse your club.") {
        tq::MenuMain* hub = openHub();
        clubsim::transport::getGradeLeagues::Response leagues;
        // The same grade id as in league(), so the player's own grade is among the listed ones.
        leagues.GradeLeagues[1].__set_GradeId(1);
        leagues.__set_RouseHint(hint);
        // Both answers are in place before the button is pressed.
        server().answer(174, leagues);
        server().answer(175, league(power, maxPower));
        pressHubButton(hub, "btnGradeLeague");
        settle();
        frame();
        // Without the league on top there is nothing to open the choice from. The null result,
        // like that of a failed cast at the end, is caught by each caller's ASSERT_NE.
        if (!topIs(ScreenType::MenuGradeLeague)) return nullptr;
        tq::ScreenCreators::shared().push(ScreenType::MenuGradeLeagueTactics, [](QuorvelLib::Scene* scene) {
            if (auto* tactics = dynamic_cast<Tactics*>(scene)) tactics->setOppId(kOpponent);
        });
        untilRunning(top());
        settle();
        return dynamic_cast<Tactics*>(top());
    }

    // Serves twice: as the league's opening answer and as the state answer that ends the chain.
    // Tests give the two different power values to tell them apart.
    static clubsim::transport::userGradeLeague::Response league(int power, int maxPower) {
        clubsim::transport::userGradeLeague::Response mine;
        mine.__set_GradeId(1);
        mine.__set_Power(power);
        mine.__set_MaxPower(maxPower);
        return mine;
    }

    // The batch is the number the reward card request has to carry on. The score follows the
    // result: 0 and 0x40 give Score0 2, while 1 and the negative results give 0.
    static cm::Response match(int result, int batch) {
        cm::Response answer;
        answer.__set_Result(static_cast<int8_t>(result));
        answer.__set_CardBatch(batch);
        answer.MatchResult.__set_Score0(result == 0 || result == 0x40 ? 2 : 0);
        return answer;
    }

    float barPercent() {
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find("powerBar"));
        // -1 lies outside the 0 to 100 the tests expect, so a missing bar can't pass for an empty
        // one.
        return bar ? bar->getPercent() : -1.0f;
    }

    // The remote's centre key on the named button.
    void pressButton(Tactics* screen, const char* name) {
        // The focus is set by name first, so Enter reaches this button wherever the focus was
        // before.
        screen->getKeyState().setkeybyname(name);
        press(Key::Enter);
    }
};

TEST_F(GradeTacticsTest, OpeningShowsThePowerItsBarItsEffectAndTheRule) {
    // The percentage is power * 100 / maxPower: 30 of 120 gives 25 and 150 of 400 gives 37.5. The
    // effect line appears from a power of 1 and is hidden at 0.
    const struct {
        int power, maxPower;
        bool effectShown;
        std::string effect;
        float percent;
    } cases[] = {
        {0, 120, false, "", 0.0f},
        {30, 120, true, tq::textWith(1581, 30), 25.0f},
        {150, 400, true, tq::textWith(1581, 150), 37.5f},
        {30, 0, true, tq::textWith(1581, 30), 0.0f},  // no maximum: the bar as laid out
        {1, 120, true, tq::textWith(1581, 1), 100.0f / 120.0f},
        {1, 1, true, tq::textWith(1581, 1), 100.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        Tactics* screen = openTactics(c.power, c.maxPower, "One.|Two.|Three.");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(textOf("power"), std::to_string(c.power));
        EXPECT_EQ(shown("powerEffect"), c.effectShown);
        // A hidden line's text is not compared.
        if (c.effectShown) EXPECT_EQ(textOf("powerEffect"), c.effect);
        EXPECT_FLOAT_EQ(barPercent(), c.percent);
        // Each bar character in the hint becomes a line break.
        EXPECT_EQ(textOf("desc"), "One.\nTwo.\nThree.");
        EXPECT_EQ(focusName(), "btnUsePower");
        press(Key::Right);
        EXPECT_EQ(focusName(), "btnNormalMatch");
        press(Key::Left);
        EXPECT_EQ(focusName(), "btnUsePower");
        press(Key::Back);
        settle();
        EXPECT_TRUE(topIs(ScreenType::MenuGradeLeague)) << "back leaves for the league";
        // The second Back leaves the league too, so that the next case can open it afresh with its
        // own answers.
        press(Key::Back);
        settle();
    }
}

// At power 0 the press shows a passing text and sends no match request, and the choice stays on
// top.
TEST_F(GradeTacticsTest, WithoutPowerTheUsePowerButtonOnlyTellsSo) {
    Tactics* screen = openTactics(0, 120);
    ASSERT_NE(screen, nullptr);
    pressButton(screen, "btnUsePower");
    settle();
    EXPECT_EQ(riseUpText(screen), text(1582));
    EXPECT_EQ(server().count(Tactics::kMatchCode), 0u);
    EXPECT_EQ(top(), screen);
}

// Result 0 (and 0x40, the same): 38, 177, 175, then the preview; 1: 38, 175, no cards.
TEST_F(GradeTacticsTest, ANormalMatchGoesOutOnceAndLeadsThroughItsAnswersToThePreview) {
    // Result 0x40 takes the same path as 0, with the reward cards (177) fetched between match and
    // state. Result 1 goes straight from the match to the state.
    const struct {
        int result;
        std::vector<int> calls;
    } cases[] = {
        {0, {38, 177, 175}},
        {0x40, {38, 177, 175}},
        {1, {38, 175}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        Tactics* screen = openTactics(30, 120);
        ASSERT_NE(screen, nullptr);
        // Drops the requests made while opening. The league's own 175 would otherwise stand in the
        // call list and be taken for the chain's state request.
        server().forgetSent();
        clubsim::transport::getRewardCard::Response rewards;
        rewards.RewardCards.resize(6);
        // Only the third card carries money, so finding 20 at index 2 of the store shows that this
        // answer was kept, in its order.
        rewards.RewardCards[2].Rewards.__set_HardMoney(20);
        // The match answer is held back, which keeps the request out while the further presses are
        // made.
        server().answerHeld(Tactics::kMatchCode, match(c.result, 77));
        server().answer(Tactics::kRewardCardsCode, rewards);
        // Power 40 differs from the opening 30, so the store check below can only pass with this
        // later state.
        server().answer(Tactics::kStatusCode, league(40, 120));
        pressButton(screen, "btnNormalMatch");
        ASSERT_TRUE(untilHeld(1));
        EXPECT_TRUE(screen->isBusy());
        // Both buttons are tried while the match is out: Enter on the focused one again, then the
        // other by name.
        press(Key::Enter);
        pressButton(screen, "btnUsePower");
        server().http().releaseAll();
        settle();
        std::vector<int> calls;
        for (const auto& sent : server().sent()) calls.push_back(sent.code);
        EXPECT_EQ(calls, c.calls) << "a press while the match is out sends nothing";
        cm::Request sent;
        ASSERT_TRUE(server().sent(Tactics::kMatchCode).at(0).decode(sent));
        EXPECT_EQ(sent.TeamId0, user().Id);
        EXPECT_EQ(sent.TeamId1, kOpponent);
        EXPECT_EQ(static_cast<int>(sent.MatchMode),
                  static_cast<int>(clubsim::structs::MatchMode::MODE_GRADE));
        EXPECT_FALSE(sent.Rouse);
        EXPECT_TRUE(sent.PiecesIDsLocked.empty());
        // Three calls mean the cards were fetched. Their request has to name batch 77 from the
        // match answer.
        if (c.calls.size() == 3) {
            clubsim::transport::getRewardCard::Request cards;
            ASSERT_TRUE(server().sent(Tactics::kRewardCardsCode).at(0).decode(cards));
            EXPECT_EQ(cards.CardBatch, 77);
            EXPECT_EQ(store().getGradeLeagueRewards().RewardCards.at(2).Rewards.HardMoney, 20);
        }
        clubsim::transport::userGradeLeague::Request status;
        ASSERT_TRUE(server().sent(Tactics::kStatusCode).at(0).decode(status));
        EXPECT_FALSE(status.ClearGradeChangeFlag);
        EXPECT_TRUE(status.FetchLeaderboard && status.FetchMatchLog && status.FetchGradeChangeLog);
        // The 0x40 bit is taken off before storing: 0x40 becomes 0, and 1 stays 1.
        EXPECT_EQ(store().getMatchResult(), c.result & ~0x40);
        EXPECT_EQ(store().getMatchBatch(), 77);
        EXPECT_EQ(static_cast<int>(store().getCurGameMode()),
                  static_cast<int>(clubsim::structs::MatchMode::MODE_GRADE));
        EXPECT_EQ(store().getMyGradLeague().Power, 40);
        EXPECT_TRUE(topIs(ScreenType::ScnPreview));
        EXPECT_EQ(screen->getUsePower(), 0);
        // The store is shared between the cases, so the rewards are emptied; otherwise the next
        // case would find this one's 20 already there.
        tq::GlobalData::sharedGlobalData()->setGradeLeagueRewards({});
    }
}

TEST_F(GradeTacticsTest, AMatchWithPowerShowsThePowerEffectAndThenThePreview) {
    // The least power there is and more.
    for (int power : {1, 30}) {
        SCOPED_TRACE(power);
        Tactics* screen = openTactics(power, 120);
        ASSERT_NE(screen, nullptr);
        // Requests are not forgotten between the two rounds, so the count is compared with its
        // value before the press and the newest request is read with back().
        const size_t before = server().count(Tactics::kMatchCode);
        // Result 1 needs no reward cards, which leaves the state as the only further answer.
        server().answer(Tactics::kMatchCode, match(1, 0));
        // The new state has no power left, yet the effect must still show the power that went into
        // the match.
        server().answer(Tactics::kStatusCode, league(0, 120));
        pressButton(screen, "btnUsePower");
        settle();
        ASSERT_EQ(server().count(Tactics::kMatchCode), before + 1);
        cm::Request sent;
        ASSERT_TRUE(server().sent(Tactics::kMatchCode).back().decode(sent));
        EXPECT_TRUE(sent.Rouse);
        auto* effect = dynamic_cast<tq::MenuGradeLeaguePowerEffect*>(top());
        ASSERT_NE(effect, nullptr) << "the effect took the match choice's place";
        EXPECT_EQ(effect->getPower(), power);
        // The text takes 100 plus the power: 101 for a power of 1, 130 for 30.
        EXPECT_EQ(textOf("powerEffect"), tq::textWith(1583, 100 + power));
        // No key is pressed here; the effect moves on to the preview by itself as the steps run.
        EXPECT_TRUE(stepUntil([&] { return topIs(ScreenType::ScnPreview); }));
        press(Key::Back);
        EXPECT_FALSE(topIs(ScreenType::MenuGradeLeagueTactics)) << "replaced, not under the effect";
        // Unwinds to the bottom scene, one frame per pop, before the next round opens the hub
        // again.
        while (QuorvelLib::Director::s_sceneStack.size() > 1) {
            QuorvelLib::Director::popScene();
            frame();
        }
        settle();
    }
}

// A refused match leaves the screen usable; a refused card or state answer stops the chain on
// this screen; a failed transport of the match frees the buttons.
TEST_F(GradeTacticsTest, FailuresKeepThePlayerOnTheMatchChoice) {
    // Negative results are refusals. The last case uses match result 1 to skip the cards and reach
    // the state request directly.
    const struct {
        const char* what;
        bool matchFails;
        int matchResult;
        int cardsResult;
        int statusResult;
    } cases[] = {
        {"match refused", false, -3, 0, 0},
        {"match transport failure", true, 0, 0, 0},
        {"cards refused", false, 0, -2, 0},
        {"state refused", false, 1, 0, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tactics* screen = openTactics(30, 120);
        ASSERT_NE(screen, nullptr);
        if (c.matchFails)
            server().failNext(Tactics::kMatchCode);
        else
            server().answer(Tactics::kMatchCode, match(c.matchResult, 5));
        // Only the answers the chain reaches are queued.
        const bool matchPlayed = !c.matchFails && c.matchResult >= 0;
        // Cards are asked for only after result 0, so just the "cards refused" case gets this
        // answer.
        if (matchPlayed && c.matchResult == 0) {
            clubsim::transport::getRewardCard::Response cards;
            cards.__set_Result(static_cast<int8_t>(c.cardsResult));
            server().answer(Tactics::kRewardCardsCode, cards);
        }
        // The state is reached when the cards are skipped or accepted. "cards refused" (0, -2)
        // gets no state answer; "state refused" (1) gets one with result -2.
        if (matchPlayed && (c.matchResult != 0 || c.cardsResult >= 0)) {
            clubsim::transport::userGradeLeague::Response status = league(30, 120);
            status.__set_Result(static_cast<int8_t>(c.statusResult));
            server().answer(Tactics::kStatusCode, status);
        }
        pressButton(screen, "btnNormalMatch");
        settle();
        frame();
        // Whichever step failed, the screen must no longer be busy, or its buttons would stay
        // blocked.
        EXPECT_FALSE(screen->isBusy());
        EXPECT_FALSE(topIs(ScreenType::ScnPreview));
        // After a transport failure the choice is expected on top at once. A refusal brings up a
        // dialog, which has to be dismissed first.
        if (c.matchFails) {
            EXPECT_EQ(top(), screen);
        } else {
            ASSERT_NE(dialog(), nullptr) << "the failure dialog";
            pressDialogButton(0);
            settle();
            frame();
        }
        EXPECT_EQ(top(), screen);
        // Usable again: the next press sends the match again.
        server().forgetSent();
        // Another refusal ends the chain at its first step, so one answer is enough to show that
        // the button sends again.
        server().answer(Tactics::kMatchCode, match(-3, 0));
        pressButton(screen, "btnNormalMatch");
        settle();
        EXPECT_EQ(server().count(Tactics::kMatchCode), 1u);
        ASSERT_NE(dialog(), nullptr);
        pressDialogButton(0);
        settle();
        frame();
        // Back twice, out of the choice and then the league, so the next case starts from the hub.
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
    }
}

}  // namespace
