// The grade league's reward-card draw against the stand-in game server in-process: from the main
// menu a club of its own challenges a club of its league group, wins the match, which plays to
// its end, and the way back shows the draw over the league; the picks are charged and credited by
// the server as the screen shows them, the league marks the rival challenged, and a restarted
// server still knows the figures, the draws made and the mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drawRewardCard_types.h"
#include "match/ScnAccount.h"
#include "platform/engine/ui/Text.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Director.h"
#include "screens/hub/MenuMain.h"
#include "screens/leagues/MenuChoiceRewardCards.h"
#include "screens/leagues/MenuGradeLeague.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using Draw = tq::MenuChoiceRewardCards;

class RewardCardsStandInTest : public storytest::StandInStoryTest {
protected:
    // A club of its own, logged in as the login chain leaves it.
    void logInOwnClub() {
        club_ = createClub("grade-league-drawer");
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(club_));
    }

    // The main menu's grade league: Up, Up from its first focus; the menu asks for the grade
    // table and the club's league state and opens the league over itself.
    tq::MenuGradeLeague* openLeagueFromTheHub() {
        return dynamic_cast<tq::MenuGradeLeague*>(openFromTheHub({Key::Up, Key::Up}, "btnGradeLeague"));
    }

    // The table's row of the club, or null.
    engine::Node* rowOf(tq::MenuGradeLeague* league, int userId) {
        for (const auto& entry : league->getListFocus().getButtons()) {
            if (entry.second.node && entry.second.node->getTag() == userId)
                return entry.second.node->getParent();
        }
        return nullptr;
    }

    // Down through the table (which scrolls with the focus) to the club's row; false when the
    // focus does not get there.
    bool focusRow(tq::MenuGradeLeague* league, int userId) {
        for (int presses = 0; presses < 10; ++presses) {
            const buttonInfo* focus = league->getListFocus().getCurButton();
            if (league->getListFocus().isInstalled() && focus && focus->node &&
                focus->node->getTag() == userId) {
                frame();
                return true;
            }
            press(Key::Down);
            frame();
        }
        return false;
    }

    // Down into the table and on to the first row of another club that can be challenged; its
    // id, or 0.
    int focusFirstRival(tq::MenuGradeLeague* league) {
        press(Key::Down);
        for (int presses = 0; presses < 8; ++presses) {
            const buttonInfo* focus = league->getListFocus().getCurButton();
            if (focus && focus->node && focus->node->getTag() != club_.userId &&
                shown("Challange", focus->node->getParent()))
                return focus->node->getTag();
            press(Key::Down);
        }
        return 0;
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

    // The text node showing exactly the text among the node's descendants, or null.
    static const engine::Node* textIn(const engine::Node* node, const std::string& text) {
        if (!node) return nullptr;
        if (auto* label = dynamic_cast<const engine::ui::Text*>(node))
            if (label->getString() == text && label->isVisible()) return label;
        for (const engine::Node* child : node->getChildren())
            if (const engine::Node* found = textIn(child, text)) return found;
        return nullptr;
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

TEST_F(RewardCardsStandInTest, AWonLeagueMatchReturnsWithTheDrawAndTheLeagueMarksTheRivalChallenged) {
    logInOwnClub();
    tq::MenuGradeLeague* league = openLeagueFromTheHub();
    ASSERT_NE(league, nullptr);
    league_ = league;
    const int rival = focusFirstRival(league);
    ASSERT_NE(rival, 0);
    EXPECT_FALSE(shown("tiaozhan", rowOf(league, rival)));

    // The challenge opens the match choice; its normal match, a forced win.
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::MenuGradeLeagueTactics));
    press(Key::Right);
    ASSERT_EQ(focusName(), "btnNormalMatch");
    faults().setNextMatch({2, 0});
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_TRUE(topIs(tq::ScreenType::ScnPreview)) << dialogMessage();
    EXPECT_EQ(store().getGradeLeagueRewards().RewardCards.size(), 6u) << "the batch's cards, stored";

    Draw* draw = playMatchToTheDraw();
    ASSERT_NE(draw, nullptr);
    const auto& stack = QuorvelLib::Director::s_sceneStack;
    EXPECT_EQ(stack.at(stack.size() - 2), league_) << "over the league, the match popped";
    wait(5.6);
    ASSERT_TRUE(draw->canPickCards());

    // The world's prices: free, 1,000 coins, 20 diamonds. Each pick deals one of the batch's cards
    // not dealt yet; the picked card turns to show it, and that is what the club is credited.
    const clubsim::structs::Userbase before = user();
    const auto& batchCards = store().getGradeLeagueRewards().RewardCards;
    std::vector<int> dealt;
    int serverCoins = before.SoftMoney;  // the server takes the coins of a pick, the screen does not
    const int picks[] = {0, 4, 2};
    const int hardCosts[] = {0, 0, 20};
    const int softCosts[] = {0, 1000, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(picks[i]);
        const clubsim::structs::Userbase prior = user();
        pickConfirmed(draw, picks[i]);
        // What the club was credited (the screen takes the diamonds of the pick, not its coins).
        clubsim::structs::structRewardBrief credited;
        credited.__set_SoftMoney(user().SoftMoney - prior.SoftMoney);
        credited.__set_HardMoney(user().HardMoney - prior.HardMoney + hardCosts[i]);
        credited.__set_SkillDrug(user().SkillDrug - prior.SkillDrug);
        credited.__set_Crystal(user().Crystal - prior.Crystal);
        int card = -1;
        for (size_t c = 0; c < batchCards.size(); ++c) {
            const auto& brief = batchCards[c].Rewards;
            if (brief.SoftMoney == credited.SoftMoney && brief.HardMoney == credited.HardMoney &&
                brief.SkillDrug == credited.SkillDrug && brief.Crystal == credited.Crystal)
                card = int(c);
        }
        ASSERT_GE(card, 0) << "one of the cards the batch showed";
        dealt.push_back(card);
        serverCoins += credited.SoftMoney - softCosts[i];
        frame();
        // The picked card shows it: its amount is drawn within the card.
        const int amount = credited.SoftMoney + credited.HardMoney + credited.SkillDrug + credited.Crystal;
        const engine::Node* label = textIn(draw->getCard(picks[i]), std::to_string(amount));
        ASSERT_NE(label, nullptr) << amount << " on card " << picks[i];
        EXPECT_TRUE(seen(label));
        picture("reward-cards-pick-" + std::to_string(i + 1));
    }
    std::vector<int> distinct = dealt;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "no card dealt twice";
    EXPECT_TRUE(seenText(std::to_string(user().HardMoney))) << "the diamond bar";
    EXPECT_EQ(draw->getDrawNumber(), 4);
    const int shownDiamonds = user().HardMoney;
    const int shownSkillDrug = user().SkillDrug;

    // Back on the league, the rival's row is marked challenged.
    press(Key::Back);
    settle();
    untilRunning(league);
    ASSERT_EQ(top(), league);
    frame();
    ASSERT_TRUE(focusRow(league, rival)) << "the rival ranks last now, below the view";
    EXPECT_TRUE(seen(find("tiaozhan", rowOf(league, rival))));
    EXPECT_FALSE(shown("Challange", rowOf(league, rival)));

    // A restarted server: the club's figures, the draws made and the mark are kept.
    startWorld();
    logInClub(club_);
    const auto reloaded = loadUserGameData();
    EXPECT_EQ(reloaded.UserBaseInfo.HardMoney, shownDiamonds);
    EXPECT_EQ(reloaded.UserBaseInfo.SoftMoney, serverCoins);
    EXPECT_EQ(reloaded.UserBaseInfo.SkillDrug, shownSkillDrug);
    EXPECT_EQ(drawAgain(3).Result, -3) << "drawn already";
    const auto fourth = drawAgain(4);
    EXPECT_EQ(fourth.Result, 0) << fourth.Message;
    int fourthCard = -1;
    for (size_t c = 0; c < batchCards.size(); ++c) {
        const auto& brief = batchCards[c].Rewards;
        if (brief.SoftMoney == fourth.Rewards.SoftMoney && brief.HardMoney == fourth.Rewards.HardMoney &&
            brief.SkillDrug == fourth.Rewards.SkillDrug && brief.Crystal == fourth.Rewards.Crystal)
            fourthCard = int(c);
    }
    EXPECT_GE(fourthCard, 0);
    EXPECT_EQ(std::count(dealt.begin(), dealt.end(), fourthCard), 0) << "a card not dealt before the restart";
    press(Key::Back);
    settle();
    untilRunning(top());
    auto* hub = dynamic_cast<tq::MenuMain*>(top());
    ASSERT_NE(hub, nullptr);
    hub->getKeyControl().setkeybyname("btnGradeLeague");
    press(Key::Enter);
    settle();
    untilRunning(top());
    settle();
    frame();
    auto* again = dynamic_cast<tq::MenuGradeLeague*>(top());
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(focusRow(again, rival));
    EXPECT_TRUE(seen(find("tiaozhan", rowOf(again, rival))));
}

}  // namespace
