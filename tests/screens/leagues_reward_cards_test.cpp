// The reward-card draw as the way back from a won grade-league match pushes it over the league:
// the dealing that ignores picks until the cards are back, the price of each draw (free, coins,
// diamonds, too little of either), the drawn reward on the picked card and in the store as sent,
// the end after six draws, and the stored replies that hold too few cards or prices.
#include <gtest/gtest.h>

#include "drawRewardCard_types.h"
#include "getGradeLeagues_types.h"
#include "getRewardCard_types.h"
#include "match/MenuLoadingMainMenu.h"
#include "platform/engine/ui/Button.h"
#include "screens/leagues/MenuChoiceRewardCards.h"
#include "tests/screens/hub_test_support.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "userGradeLeague_types.h"

namespace {

using namespace hubtest;
using tq::ScreenType;
namespace rc = clubsim::transport::getRewardCard;
namespace dc = clubsim::transport::drawRewardCard;
using Draw = tq::MenuChoiceRewardCards;

constexpr int kBatch = 77;
constexpr int kGoodsA = 301;
constexpr int kGoodsB = 302;

clubsim::structs::Goods goods(int id, int quantity) {
    clubsim::structs::Goods item;
    item.__set_Id(id);
    item.__set_Name("Goods " + std::to_string(id));
    item.__set_Category(clubsim::structs::CategoryType::type(2));
    item.__set_Quantity(quantity);
    return item;
}

dc::Response drawn(const clubsim::structs::structRewards& rewards, int result = 0) {
    dc::Response answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_Rewards(rewards);
    return answer;
}

dc::Response drawnCoins(int amount) {
    clubsim::structs::structRewards rewards;
    rewards.__set_SoftMoney(amount);
    return drawn(rewards);
}

rc::DrawCardCost cost(int index, int soft, int hard) {
    rc::DrawCardCost entry;
    entry.__set_DrawIndex(static_cast<int8_t>(index));
    entry.__set_SoftCost(soft);
    entry.__set_HardCost(hard);
    return entry;
}

// Six cards of 100 to 600 coins; every draw free unless the costs say otherwise.
rc::Response offer(std::vector<rc::DrawCardCost> costs = {}, size_t cards = 6) {
    rc::Response stored;
    for (size_t i = 0; i < cards; ++i) {
        rc::RewardCard card;
        card.Rewards.__set_SoftMoney(int32_t(100 * (i + 1)));
        stored.RewardCards.push_back(card);
    }
    if (costs.empty()) {
        for (int k = 1; k <= 6; ++k) costs.push_back(cost(k, 0, 0));
    }
    stored.__set_DrawCardCosts(costs);
    return stored;
}

class RewardCardsTest : public HubTest {
protected:
    // The main menu's grade league, a match won from it, and the way back from the match: the
    // reward cards of the match stored as the match choice stores them.
    Draw* openDraw(const rc::Response& stored) {
        tq::MenuMain* hub = openHub();
        clubsim::transport::getGradeLeagues::Response leagues;
        leagues.GradeLeagues[1].__set_GradeId(1);
        leagues.__set_NextStartTime(int32_t(kStartTime + 86400));
        leagues.__set_NextEndTime(int32_t(kStartTime + 7 * 86400));
        clubsim::transport::userGradeLeague::Response mine;
        mine.__set_GradeId(1);
        server().answer(174, leagues);
        server().answer(175, mine);
        pressHubButton(hub, "btnGradeLeague");
        settle();
        frame();
        if (!topIs(ScreenType::MenuGradeLeague)) return nullptr;
        league = top();
        store().setGradeLeagueRewards(stored);
        store().setMatchBatch(kBatch);
        store().setCurGameMode(clubsim::structs::MatchMode::MODE_GRADE);
        store().setMatchResult(0);
        auto* playback = new QuorvelLib::Scene();
        playback->setName("playback");
        playback->autorelease();
        QuorvelLib::Director::pushScene(playback);
        untilRunning(playback);
        tq::MenuLoadingMainMenu::return2MenuFromIngame();
        untilRunning(top());
        return dynamic_cast<Draw*>(top());
    }

    // Opened and dealt: picks are taken from here on.
    Draw* openDealt(const rc::Response& stored) {
        Draw* draw = openDraw(stored);
        if (draw) wait(5.6);
        return draw;
    }

    // The remote's centre key on the card.
    void pick(Draw* draw, int card) {
        draw->getKeyState().setkeybyname("RewardCard" + std::to_string(card));
        press(Key::Enter);
    }

    // A pick answered and its card turned, the buttons back.
    void pickAnswered(Draw* draw, int card, const dc::Response& answer) {
        server().answer(Draw::kDrawCode, answer);
        pick(draw, card);
        settle();
        wait(1.0);
    }

    // The entries of the card's face and the counts they show ("" where none shows).
    std::vector<std::string> faceCounts(Draw* draw, int card) {
        std::vector<std::string> counts;
        for (engine::Node* child : draw->getCard(card)->getChildren()) {
            if (child->getTag() != Draw::kFaceTag) continue;
            counts.push_back(shown("num", child) ? textOf("num", child) : std::string());
        }
        return counts;
    }

    int drawsSent() { return int(server().count(Draw::kDrawCode)); }

    QuorvelLib::Scene* league = nullptr;
};

TEST_F(RewardCardsTest, TheWayBackFromAWonMatchDealsTheCardsAndPicksWaitForThem) {
    Draw* draw = openDraw(offer());
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(QuorvelLib::Director::s_sceneStack.at(QuorvelLib::Director::s_sceneStack.size() - 2), league)
        << "over the league, the match popped";
    frame();
    EXPECT_TRUE(seenText("100")) << "the rewards show face up first";
    EXPECT_FALSE(shown("btnExit"));

    // Until the cards are dealt back (5.5 s in the game's time) a tap only clicks.
    wait(5.2);
    EXPECT_FALSE(draw->canPickCards());
    ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(draw->getCard(2), "btnReward")));
    press(Key::Enter);
    settle();
    EXPECT_EQ(drawsSent(), 0);
    EXPECT_TRUE(draw->getCard(2)->getChildByTag(Draw::kBackTag)->isVisible()) << "face down";

    wait(0.4);
    ASSERT_TRUE(draw->canPickCards());
    frame();
    EXPECT_EQ(focusName(), "RewardCard0");
    EXPECT_TRUE(seen(draw->getCard(5)->getChildByTag(Draw::kBackTag)));
    EXPECT_EQ(textOf("labelCostHint"), text(1565));
    press({Key::Right, Key::Right});
    EXPECT_EQ(focusName(), "RewardCard2");
    press(Key::Down);
    EXPECT_EQ(focusName(), "RewardCard2") << "the hidden buttons are passed over";

    server().answer(Draw::kDrawCode, drawnCoins(250));
    press(Key::Enter);
    settle();
    dc::Request sent;
    ASSERT_TRUE(server().sent(Draw::kDrawCode).at(0).decode(sent));
    EXPECT_EQ(sent.UserId, user().Id);
    EXPECT_EQ(sent.CardBatch, kBatch);
    EXPECT_EQ(sent.DrawIndex, 1);
    wait(1.0);
    EXPECT_TRUE(seenText("250")) << "the card turned to the drawn reward";
    EXPECT_TRUE(seen("btnExit"));
    EXPECT_TRUE(seen("btnAddDiamond"));
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnAddDiamond");
}

// The price of the first draw: none, diamonds, coins; confirmed, the coins stay as they were.
TEST_F(RewardCardsTest, APricedDrawAsksFirstAndOnlyDiamondsComeOffTheRecord) {
    const struct {
        const char* what;
        int soft, hard;
        bool dialog;
        std::string message;
        int hardAfter;
    } cases[] = {
        {"free", 0, 0, false, "", 300},
        {"diamonds", 0, 50, true, tq::fillTexts(text(1567), {"50", text(20)}), 250},
        {"coins", 1000, 0, true, tq::fillTexts(text(1567), {"1000", text(16)}), 300},
        {"both: the diamonds", 1000, 50, true, tq::fillTexts(text(1567), {"50", text(20)}), 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user().__set_HardMoney(300);
        user().__set_SoftMoney(5000);
        Draw* draw = openDealt(offer({cost(1, c.soft, c.hard), cost(2, 0, 0)}));
        ASSERT_NE(draw, nullptr);
        server().forgetSent();
        server().answer(Draw::kDrawCode, drawnCoins(40));
        pick(draw, 3);
        settle();
        if (c.dialog) {
            EXPECT_EQ(drawsSent(), 0) << "asked first";
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), c.message);
            EXPECT_TRUE(seenText(c.message));
            pressDialogButton(Draw::kConfirmButton);
            settle();
        } else {
            EXPECT_EQ(dialog(), nullptr);
        }
        EXPECT_EQ(drawsSent(), 1);
        wait(1.0);
        EXPECT_EQ(user().HardMoney, c.hardAfter);
        EXPECT_EQ(textOf("moneyL"), std::to_string(c.hardAfter)) << "the diamond bar";
        EXPECT_EQ(user().SoftMoney, 5040) << "coins are not taken here; the reward is credited";
        EXPECT_EQ(draw->getDrawNumber(), 2);
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
    }
}

// Too few diamonds or coins: the menu base's dialog, nothing sent, the pick still open.
TEST_F(RewardCardsTest, AShortfallShowsTheBaseDialogAndSendsNothing) {
    const struct {
        const char* what;
        int soft, hard;
        std::string message;
    } cases[] = {
        {"diamonds", 0, 50, text(163)},
        {"coins", 1000, 0, text(161)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user().__set_HardMoney(49);
        user().__set_SoftMoney(999);
        Draw* draw = openDealt(offer({cost(1, c.soft, c.hard)}));
        ASSERT_NE(draw, nullptr);
        server().forgetSent();
        pick(draw, 0);
        settle();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialogMessage(), c.message);
        EXPECT_EQ(dialog()->getButtonCodes().size(), 2u) << "close, and the shop";
        pressDialogButton(0);
        settle();
        frame();
        EXPECT_EQ(drawsSent(), 0);
        EXPECT_TRUE(draw->canPickCards());
        EXPECT_EQ(top(), draw);
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
    }
}

// The card shows goods of one Id once with their quantities summed; the store gets them as sent.
TEST_F(RewardCardsTest, TheDrawnGoodsShowOnTheCardAndAreCreditedAsSent) {
    const struct {
        const char* what;
        std::vector<clubsim::structs::Goods> sent;
        std::vector<std::string> face;
        int bagA, bagB;
    } cases[] = {
        {"A, A", {goods(kGoodsA, 1), goods(kGoodsA, 1)}, {"2"}, 2, 0},
        {"A, B", {goods(kGoodsA, 1), goods(kGoodsB, 1)}, {"", ""}, 1, 1},
        {"A 2, A 3", {goods(kGoodsA, 2), goods(kGoodsA, 3)}, {"5"}, 5, 0},
        {"A, B, A", {goods(kGoodsA, 1), goods(kGoodsB, 4), goods(kGoodsA, 1)}, {"2", "4"}, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().setBag({});
        Draw* draw = openDealt(offer());
        ASSERT_NE(draw, nullptr);
        clubsim::structs::structRewards rewards;
        rewards.__set_Goods(c.sent);
        pickAnswered(draw, 4, drawn(rewards));
        EXPECT_EQ(faceCounts(draw, 4), c.face);
        for (engine::Node* child : draw->getCard(4)->getChildren()) {
            if (child->getTag() == Draw::kFaceTag) EXPECT_TRUE(seen(child));
        }
        EXPECT_FALSE(draw->getCard(4)->getChildByTag(Draw::kBackTag)->isVisible());
        auto& bag = store().getBag();
        EXPECT_EQ(bag.count(kGoodsA) ? bag[kGoodsA].Quantity : 0, c.bagA);
        EXPECT_EQ(bag.count(kGoodsB) ? bag[kGoodsB].Quantity : 0, c.bagB);
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
    }
}

TEST_F(RewardCardsTest, SixDrawsEndTheDrawingAndEachPriceIsHinted) {
    user().__set_HardMoney(1000);
    user().__set_SoftMoney(5000);
    Draw* draw = openDealt(offer({cost(1, 0, 0), cost(2, 300, 0), cost(3, 0, 20), cost(4, 0, 0),
                                  cost(4, 0, 30) /* another draw's entry: free */, cost(6, 0, 0)}));
    ASSERT_NE(draw, nullptr);
    const std::string hints[] = {tq::textWith(1563, 300), tq::textWith(1564, 20), text(1565), text(1565),
                                 text(1565)};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // A card already drawn is drawn again.
        server().answer(Draw::kDrawCode, drawnCoins(k));
        pick(draw, k == 6 ? 1 : k % 3);
        settle();
        if (dialog()) {
            pressDialogButton(Draw::kConfirmButton);
            settle();
        }
        dc::Request sent;
        ASSERT_TRUE(server().sent(Draw::kDrawCode).at(size_t(k) - 1).decode(sent));
        EXPECT_EQ(sent.DrawIndex, k);
        wait(1.0);
        if (k < 6) {
            EXPECT_EQ(textOf("labelCostHint"), hints[k - 1]);
            EXPECT_TRUE(seenText(hints[k - 1]));
        }
    }
    EXPECT_EQ(faceCounts(draw, 1).size(), 1u);
    EXPECT_EQ(user().HardMoney, 980);
    EXPECT_FALSE(shown("labelCostHint"));
    EXPECT_FALSE(shown("btnExit"));
    EXPECT_FALSE(shown("btnAddDiamond"));
    EXPECT_FALSE(draw->canPickCards());
    pick(draw, 0);
    settle();
    EXPECT_EQ(drawsSent(), 6) << "a seventh tap sends nothing";
    press(Key::Back);
    settle();
    EXPECT_EQ(top(), league);
}

// A stored reply with five cards: the sixth stays empty and unpickable. Prices for one draw
// only: the second pick sends nothing and ends the drawing.
TEST_F(RewardCardsTest, MissingCardsAndPricesEndNothingButThemselves) {
    Draw* draw = openDealt(offer({cost(1, 0, 0)}, 5));
    ASSERT_NE(draw, nullptr);
    EXPECT_TRUE(faceCounts(draw, 5).empty());
    pick(draw, 5);
    settle();
    EXPECT_EQ(drawsSent(), 0);
    EXPECT_TRUE(draw->canPickCards());

    pickAnswered(draw, 0, drawnCoins(5));
    EXPECT_EQ(drawsSent(), 1);
    EXPECT_FALSE(draw->canPickCards()) << "no price for the second draw";
    EXPECT_FALSE(shown("btnExit"));
    pick(draw, 1);
    settle();
    EXPECT_EQ(drawsSent(), 1);
}

TEST_F(RewardCardsTest, ARefusedDrawLeavesOnlyLeavingAndTheButtonsLeaveOrBuy) {
    Draw* draw = openDealt(offer());
    ASSERT_NE(draw, nullptr);
    server().answerHeld(Draw::kDrawCode, drawnCoins(1));
    pick(draw, 2);
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(loadingShown());
    // A tap that reaches the screen while the draw is out.
    draw->oncard(tq::seek<engine::ui::Button>(draw->getCard(3), "btnReward"));
    server().http().releaseAll();
    settle();
    EXPECT_EQ(drawsSent(), 1) << "never twice while one is out";
    wait(1.0);

    // The next draw refused: the failure dialog; the card stays as it was.
    server().answer(Draw::kDrawCode, drawn({}, -4));
    pick(draw, 3);
    settle();
    ASSERT_NE(dialog(), nullptr);
    pressDialogButton(0);
    settle();
    wait(1.0);
    EXPECT_FALSE(draw->canPickCards());
    EXPECT_TRUE(draw->getCard(3)->getChildByTag(Draw::kBackTag)->isVisible());

    // "btnAddDiamond" opens the diamond shop; "btnExit" shows the league again.
    draw->getKeyState().setkeybyname("btnAddDiamond");
    press(Key::Enter);
    settle();
    EXPECT_TRUE(topIs(ScreenType::MenuShopDiamond));
    press(Key::Back);
    untilRunning(draw);
    draw->getKeyState().setkeybyname("btnExit");
    press(Key::Enter);
    settle();
    untilRunning(league);
    EXPECT_EQ(top(), league);
}

}  // namespace
