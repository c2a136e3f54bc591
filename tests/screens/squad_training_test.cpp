// Training, opened from the development grid's mode menu the way the player gets there: the
// calculations over the card tables, the list of what may be fed, choosing up to the limit and
// to the maximum level, the checks before sending and their order, the request, the answer
// mirrored into the store and the list, the bar filling level by level, the auto choice, the
// arrows and the remote's way into and out of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "getUserPlayerState_types.h"
#include "levelUpSoul_types.h"
#include "levelUp_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuTrainning.h"
#include "screens/squad/MenuUpdatePlayers.h"
#include "tests/screens/hub_test_support.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace {

using namespace hubtest;
using testsupport::Key;
using tq::MenuTrainning;
namespace ts = clubsim::transport;

// PlayerId and UniqueID take the same id, so one number finds the card in the squad map, as a
// row's tag and in a request. rank picks the row of the tables set up below, while rankMax is what
// the list sorts by and the auto choice filters on.
clubsim::structs::Player card(int id, int rank, int rankMax, int level, int exp = 0) {
    clubsim::structs::Player player;
    player.__set_PlayerId(id);
    player.__set_UniqueID(id);
    player.__set_Name("Player " + std::to_string(id));
    player.Rank = clubsim::structs::RankDef::type(rank);
    player.__set_RankMax(int16_t(rankMax));
    player.__set_Level(int16_t(level));
    player.__set_Exp(exp);
    player.__set_AttackBase(60);
    player.__set_ControlBase(50);
    player.__set_DefenceBase(40);
    player.__set_GKAbilityBase(30);
    return player;
}

// The default category, Exp, is the one the list offers for training; a Commodity item stays out
// of it. trainValue is the experience the item gives and also the figure its coin price is worked
// out from.
clubsim::structs::Goods goods(
    int id, int trainValue,
    clubsim::structs::CategoryType::type category = clubsim::structs::CategoryType::Exp) {
    clubsim::structs::Goods item;
    item.__set_Id(id);
    item.__set_Name("Goods " + std::to_string(id));
    item.__set_Category(category);
    item.__set_TrainValue(trainValue);
    item.__set_Quantity(1);
    return item;
}

// Tests put the squad and bag into the store first and then call openTraining, because the screen
// builds its list from the store as it opens. A squad changed under an open screen shows in the
// list once the screen is opened again.
class TrainingTest : public HubTest {
protected:
    // Club level 10 lies above every level the cards of rank 0 and 1 can reach here, so the club
    // level check stays out of the way until a test lowers it. The coins and souls likewise cover
    // the ordinary cases.
    void SetUp() override {
        HubTest::SetUp();
        user().__set_Level(10);
        user().__set_SoftMoney(5000);
        user().__set_BallSoul(100);
        auto& vals = store().getGlobalVals();
        // Rank 0: levels 1 to 4 (need 100, 200, 300); rank 1: 1 to 6 (100 each); rank 6: 1 to 2.
        vals.CardExpNeedDef.__set_CardExpNeedGrid(
            {{100, 200, 300}, {100, 100, 100, 100, 100}, {}, {}, {}, {}, {50}, {}});
        // Row is the fed card's rank, column its level less one: rank 6 at level 2 gives 600.
        // These rows are one entry longer than the need rows, since a card at its maximum level
        // needs nothing more but can still be fed.
        vals.CardExpSupplyDef.__set_CardExpSupplyGrid(
            {{30, 40, 50, 60}, {60, 70, 80, 90, 100, 110}, {}, {}, {}, {}, {500, 600}, {}});
        // Coins for feeding a card, indexed as the supply is: a card of rank 1 at level 3 costs 9.
        // The sum over the chosen items is then multiplied by the factor for the trained card's
        // rank.
        vals.CardSoftMoneyNeedDef.__set_CardSoftMoneyNeedGrid(
            {{10, 20, 30, 40}, {7, 8, 9, 10, 11, 12}, {}, {}, {}, {}, {90, 95}, {}});
        // A divisor: goods worth 5 experience cost 5 / 2.0 = 2.5 coins, rounded to 3.
        vals.__set_GoodsExp2MoneyNeed(2.0);
        // Indexed by the trained card's rank. Factor 1.0 for rank 0 keeps those tests' costs equal
        // to the plain sum; rank 1 pays half as much again.
        vals.__set_RankMoneyRate({1.0, 1.5});
        // Soul training chains this factor with the next one. At rank 0 with 100 experience
        // missing, 0.5 gives 50 souls and 2.0 coins a soul gives 100 coins.
        vals.__set_Exp2BallSoul(0.5);
        vals.__set_BallSoul2SoftMoney(2.0);
    }

    // The whole Userteam is replaced, so no card of an earlier case remains. Cards are keyed by
    // PlayerId, and of two with the same id the last would stay.
    void setTeam(const std::vector<clubsim::structs::Player>& players) {
        clubsim::structs::Userteam team;
        for (const auto& player : players) team.Players[player.PlayerId] = player;
        store().setUserTeam(team);
    }
    void setBag(const std::vector<clubsim::structs::Goods>& items) {
        tq::GlobalData::Bag_t bag;
        for (const auto& item : items) bag[item.Id] = item;
        store().setBag(bag);
    }

    // Training of the card in the mode, from the hub: the grid, the card's mode menu, its mode
    // button.
    MenuTrainning* openTraining(int id, int mode, const std::map<int32_t, int8_t>& states = {}) {
        hub = openHub();
        ts::getUserPlayerState::Response answer;
        answer.__set_PlayersState(states);
        // The states have to be queued before the keys start the way into the grid, as the request
        // for them is sent on that road. An empty map marks no card as in use.
        server().answer(2, answer);
        for (int i = 0; i < 6; ++i) press(Key::Right);
        press(Key::Enter);
        auto* grid = dynamic_cast<tq::MenuUpdatePlayers*>(top());
        // ASSERT macros return without a value and so can't be used in a function that returns a
        // pointer. Each step that goes wrong records a failure or leaves it to the caller, and
        // returns null; callers must check for null before using the screen.
        if (!grid) {
            ADD_FAILURE() << "no grid";
            return nullptr;
        }
        untilRunning(grid);
        settle();
        engine::Node* built = nullptr;
        // A card's node carries the player id as its tag. The search covers the cards built so far
        // without scrolling, so a squad too large for the first view could leave the wanted card
        // unfound.
        for (engine::Node* c : grid->builtCards()) {
            if (c->getTag() == id) built = c;
        }
        if (!built || !tap(tq::seek<engine::ui::Button>(built, "btnCardPlayer"))) {
            ADD_FAILURE() << "no card " << id << " in the grid";
            return nullptr;
        }
        auto* menu = dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top());
        if (!menu) return nullptr;
        untilRunning(menu);
        // Mode 0 is training with cards and goods; any other value opens soul training. A tap that
        // misses is recorded here, and the cast below then returns null.
        EXPECT_TRUE(tap(mode == 0 ? "mode0" : "mode1"));
        auto* training = dynamic_cast<MenuTrainning*>(top());
        if (!training) {
            ADD_FAILURE() << "no training screen";
            return nullptr;
        }
        untilRunning(training);
        return training;
    }

    // Ids in list order, for built rows alone. Rows still pending are absent, so comparing the
    // result with a full list suits short lists that fit the view.
    static std::vector<int> rowIds(MenuTrainning* screen) {
        std::vector<int> ids;
        for (engine::Node* row : screen->builtRows()) ids.push_back(row->getTag());
        return ids;
    }
    // Touches the item's row, the list scrolled first so that the row shows.
    bool choose(MenuTrainning* screen, int id) {
        // A row that is still pending has no node to touch. Tests with long lists scroll to the
        // end first so that every row is built.
        engine::Node* row = screen->rowOf(id);
        if (!row) {
            ADD_FAILURE() << "no row " << id;
            return false;
        }
        engine::ui::ScrollView* list = screen->getCardList();
        // With nine rows the range is 1710 - 1050 = 660: a row at x 190 scrolls to 28.8 percent,
        // one at 950 would give 143.9 and is held at 100. A list that fits the view has range 0
        // and skips the jump, which also avoids dividing by zero.
        const float range = list->getInnerContainerSize().width - list->getContentSize().width;
        if (range > 0) {
            list->jumpToPercentHorizontal(
                std::min(100.0f, std::max(0.0f, row->getPosition().x * 100.0f / range)));
            frame();
        }
        // True means that the touch landed, not that the item is now chosen. A second touch takes
        // the choice back, and at the limit a touch on a new row lands without choosing it; use
        // chosen() to learn the result.
        return tap(tq::seek<engine::ui::Button>(row, "btnTrainningCard"));
    }
    bool chosen(MenuTrainning* screen, int id) { return shown("selected", screen->rowOf(id)); }
    std::string toast(MenuTrainning* screen) { return riseUpText(screen); }

    // The answer lists the fed cards in used but says nothing of fed goods; the screen takes those
    // out of the bag by what it sent. New player states are left to the test to add.
    ts::levelUp::Response levelledUp(const std::vector<clubsim::structs::Player>& updated,
                                     const std::vector<int32_t>& used, int softMoney, int result = 0) {
        ts::levelUp::Response answer;
        answer.__set_Result(int8_t(result));
        answer.__set_SoftMoney(softMoney);
        for (const auto& player : updated) answer.UpdatedPlayer[player.PlayerId] = player;
        answer.__set_UsedPlayerIdList(used);
        return answer;
    }

    // Back to a main hub by the back key.
    void leave() {
        // At most five steps back, so a screen that doesn't close ends in a failed assertion
        // instead of an endless loop. That assertion ends this helper and not the test that called
        // it.
        for (int i = 0; i < 5 && !dynamic_cast<tq::MenuMain*>(top()); ++i) {
            press(Key::Back);
            frame();
        }
        ASSERT_NE(dynamic_cast<tq::MenuMain*>(top()), nullptr);
    }

    tq::MenuMain* hub = nullptr;
};

TEST_F(TrainingTest, TheCalculationsFollowTheCardTables) {
    setTeam({card(1, 1, 3, 2, 7), card(2, 0, 1, 1)});
    // pool goes in as the experience available and comes back as what is left, so each row gives
    // both the returned level and the changed pool.
    struct Level {
        int rank, level, pool;
        int reached, left;
    };
    const Level levels[] = {
        {0, 1, 99, 1, 99},   // short of the first need
        {0, 1, 100, 2, 0},   // exactly one level
        {0, 1, 350, 3, 50},  // 100 + 200, 50 left
        {0, 1, 5000, 4, 0},  // the maximum level empties the pool
        {0, 4, 70, 4, 0},    // already at the maximum: nothing consumed... and emptied
        {1, 6, 10, 6, 0},    // rank 1 tops at 6
        {3, 1, 10, 1, 0},    // a rank without a row: the maximum is level 1
    };
    for (const Level& c : levels) {
        SCOPED_TRACE(std::to_string(c.rank) + "/" + std::to_string(c.level) + "/" + std::to_string(c.pool));
        // A copy, because the call changes its argument and the table is const.
        int pool = c.pool;
        EXPECT_EQ(MenuTrainning::caulateNewLevel(c.rank, c.level, pool), c.reached);
        EXPECT_EQ(pool, c.left);
    }
    EXPECT_EQ(MenuTrainning::caulateMaxLevel(0), 4);
    EXPECT_EQ(MenuTrainning::caulateMaxLevel(1), 6);
    EXPECT_EQ(MenuTrainning::caulateLevelUpNeedExp(0, 3), 300);
    EXPECT_EQ(MenuTrainning::caulateLevelUpNeedExp(0, 4), 0) << "no need past the maximum";
    EXPECT_EQ(MenuTrainning::caulatePlayerExpSupply(6, 2), 600);
    EXPECT_EQ(MenuTrainning::caulatePlayerExpPrice(1, 3), 9);
    // Rank 9 lies past the eight rows of the grid. The lookup answers 0 and logs the rank and
    // level it missed, so a gap in the tables can be traced without stopping the screen.
    EXPECT_EQ(MenuTrainning::caulatePlayerExpPrice(9, 1), 0) << "a rank without a row gives 0";
    EXPECT_TRUE(logged("CardSoftMoneyNeedGrid has no entry for rank 9 level 1"));
    EXPECT_EQ(MenuTrainning::caulateRankUpMinLevel(3), 31);
    EXPECT_EQ(MenuTrainning::caulateRankUpMinLevel(4), 40);
    // 5 experience at 2.0 a coin: 2.5 rounds away from zero.
    EXPECT_EQ(MenuTrainning::goodsExpAndCost(goods(9, 5)).cost, 3);
    EXPECT_EQ(MenuTrainning::goodsExpAndCost(goods(9, 5)).exp, 5);
    // 3 / 2.0 = 1.5 also rounds up, to 2.
    EXPECT_EQ(MenuTrainning::goodsExpAndCost(goods(9, 3)).cost, 2);

    // Soul training of card 1 (rank 1, level 2, 7 short of 100... no: 93 missing): the pieces
    // are checked with a need the test sets to leave 7 missing.
    store().getUserTeam().Players.at(1).__set_Exp(93);
    // Opened after the card's experience is set, since the preview starts from the store: level 2
    // of rank 1 needs 100, less 93 leaves 7.
    MenuTrainning* screen = openTraining(1, 1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getExpInc(), 7);
    EXPECT_EQ(screen->getBallSoulCost(), 4) << "0.5 x 7 rounded up";
    // Base 2.0 x 4 = 8 coins, times 1.5 for rank 1: 12.
    EXPECT_EQ(screen->getMoneyCost(), 12);
    EXPECT_EQ(textOf("needSoulNum"), "4");
    EXPECT_EQ(textOf("mySoulNum"), "100");
    EXPECT_EQ(textOf("cost"), "12");
    EXPECT_EQ(screen->getTargetLevel(), 3) << "soul training previews exactly one level";
    EXPECT_EQ(textOf("title"), text(1068));
    EXPECT_FALSE(shown("nodeCardTraining"));
    EXPECT_TRUE(shown("nodeSoulTraining"));

    // A rank past the coin factors takes the last one; none at all is factor 1.
    store().getGlobalVals().__set_RankMoneyRate({});
    // The cost is worked out anew on each call, so changed factors show without opening the screen
    // again. The base of 8 coins stays: with no factors it is 8 x 1, and with {1.0} rank 1 is past
    // the end and takes the last factor, again 8.
    EXPECT_EQ(screen->getMoneyCost(), 8);
    store().getGlobalVals().__set_RankMoneyRate({1.0});
    EXPECT_EQ(screen->getMoneyCost(), 8);
    // 1.3125 has an exact binary value, so the product is exactly 10.5 and the result shows
    // truncation, not a floating-point error. Goods prices round while this product is cut off.
    store().getGlobalVals().__set_RankMoneyRate({1.0, 1.3125});
    EXPECT_EQ(screen->getMoneyCost(), 10) << "10.5 truncated";
}

TEST_F(TrainingTest, TheListShowsTrainingGoodsThenFreeCardsAndBuildsRowsAsTheyComeIntoView) {
    // Trained card 1; 2 is in the line-up (any state excludes it); the others by maximum rank.
    std::vector<clubsim::structs::Player> players = {card(1, 0, 1, 1), card(2, 0, 1, 1), card(3, 0, 5, 1),
                                                     card(4, 0, 2, 1), card(5, 0, 4, 1)};
    for (int id = 6; id <= 9; ++id) players.push_back(card(id, 0, 3, 1));
    setTeam(players);
    setBag({goods(71, 80), goods(72, 20), goods(73, 50, clubsim::structs::CategoryType::Commodity)});
    MenuTrainning* screen = openTraining(1, 0, {{2, 1}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("title"), text(1067));
    EXPECT_TRUE(shown("nodeCardTraining"));
    EXPECT_FALSE(shown("nodeSoulTraining"));

    // 72, 71 (goods by training value), then 4 (max 2), 6-9 (max 3), 5 (max 4), 3 (max 5).
    std::vector<int> order;
    // Built rows followed by pending ones give the complete order, however many rows happen to fit
    // the view. Nine entries are two goods and seven cards: the Commodity item, the trained card
    // and card 2 are left out.
    for (engine::Node* row : screen->builtRows()) order.push_back(row->getTag());
    for (const auto& row : screen->getRows().pending()) order.push_back(row.index);
    ASSERT_EQ(order.size(), 9u);
    // The first three and last two places are checked. Cards 6 to 9 share a maximum rank, so their
    // order among themselves is left open here.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3), (std::vector<int>{72, 71, 4}));
    EXPECT_EQ(std::vector<int>(order.end() - 2, order.end()), (std::vector<int>{5, 3}));

    // Nine rows make the list scroll; rows up to the view's right edge are built (0 to 1050).
    EXPECT_EQ(screen->getCardList()->getInnerContainerSize(), engine::Size(1710, 200));
    EXPECT_EQ(screen->builtRows().size(), 6u);
    for (size_t i = 0; i < screen->builtRows().size(); ++i)
        EXPECT_EQ(screen->builtRows()[i]->getPosition(), engine::Vec2(190.0f * float(i), 0));
    EXPECT_EQ(screen->getRows().pending()[0].x, 1140.0f);
    screen->getCardList()->jumpToPercentHorizontal(100);
    frame();
    EXPECT_EQ(screen->builtRows().size(), 9u) << "scrolled to the end, every row is built";

    // A list of six keeps the view's width.
    press(Key::Back);
    frame();
    setTeam({card(1, 0, 1, 1), card(3, 0, 1, 1)});
    setBag({});
    // The focus is still on the card training button of the mode menu, so Enter opens a new
    // screen, which reads the changed squad and bag.
    press(Key::Enter);
    screen = dynamic_cast<MenuTrainning*>(top());
    ASSERT_NE(screen, nullptr);
    untilRunning(screen);
    // A single row needs 190, but the inner width doesn't shrink below the view's 1050.
    EXPECT_EQ(screen->getCardList()->getInnerContainerSize(), engine::Size(1050, 200));
    EXPECT_EQ(rowIds(screen), std::vector<int>{3});
}

TEST_F(TrainingTest, ChoosingPreviewsTheLevelAndStopsAtTheLimitOrTheMaximumLevel) {
    // Trained card 1 (rank 0, level 1, 20 exp): maximum level 4 (needs 100, 200, 300).
    std::vector<clubsim::structs::Player> players = {card(1, 0, 1, 1, 20)};
    for (int id = 2; id <= 17; ++id) players.push_back(card(id, 0, 1, 1));  // 30 exp, 10 coins each
    // Rank 6 at level 2 brings 600, exactly what levels 1 to 4 need together, so this card alone
    // carries card 1 to its maximum.
    players.push_back(card(18, 6, 7, 2));                                   // 600 exp, 95 coins
    setTeam(players);
    MenuTrainning* screen = openTraining(1, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("cardNum"), "0/15");
    EXPECT_FALSE(shown("add", screen->getRootNode()));
    EXPECT_EQ(textOf("curExp"), "20 / 100");

    ASSERT_TRUE(choose(screen, 2));
    ASSERT_TRUE(choose(screen, 3));
    ASSERT_TRUE(choose(screen, 4));
    EXPECT_TRUE(chosen(screen, 2));
    EXPECT_EQ(screen->getExpInc(), 90);
    // 20 + 90 = 110; the first 100 pay for level 2 and 10 are left towards the next.
    EXPECT_EQ(screen->getTargetLevel(), 2) << "20 + 90 passes the first need";
    EXPECT_EQ(screen->getTargetExp(), 10);
    EXPECT_TRUE(shown("add"));
    EXPECT_EQ(textOf("addLv"), "+ 1");
    // Each ability's gain from level 1 to 2, under its own label (the four bases differ).
    {
        clubsim::structs::Player now = store().getUserTeam().Players.at(1);
        clubsim::structs::Player raised = now;
        raised.__set_Level(2);
        const char* gains[] = {"addAttack", "addControl", "addDefence", "addGkAbility"};
        frame();
        for (int type = 0; type < 4; ++type) {
            SCOPED_TRACE(gains[type]);
            const auto kind = tq::PlayerAbilityTypes(type);
            // The present ability is cut to a whole number before the subtraction, the raised one
            // is not. With 60.7 now and 62.5 raised, the label shows int(62.5 - 60) = 2, where the
            // plain difference of 1.8 would give 1.
            const int gain = int(store().getPlayerAbility(raised, kind) -
                                 double(int(store().getPlayerAbility(now, kind))));
            ASSERT_GE(gain, 1);
            EXPECT_EQ(textOf(gains[type]), "+ " + std::to_string(gain));
            EXPECT_TRUE(seenText("+ " + std::to_string(gain)));
        }
        // Guards the loop above: if the gains were equal, two labels swapped by mistake would
        // still pass.
        EXPECT_NE(textOf("addAttack"), textOf("addGkAbility"));
    }
    EXPECT_EQ(textOf("incExp"), "90");
    EXPECT_EQ(textOf("cost"), "30");
    EXPECT_EQ(textOf("cardNum"), "3/15");
    EXPECT_EQ(tq::seek<engine::ui::LoadingBar>(screen->getRootNode(), "incExpBar")->getPercent(), 100.0f)
        << "a level up shows the whole bar coming";
    // The bar of the present experience stays at 20 of 100; the choice moves the other bar alone.
    EXPECT_EQ(tq::seek<engine::ui::LoadingBar>(screen->getRootNode(), "curExpBar")->getPercent(), 20.0f);

    // Unchoosing recomputes.
    ASSERT_TRUE(choose(screen, 4));
    EXPECT_FALSE(chosen(screen, 4));
    // Without card 4 the sum is 20 + 60 = 80, short of the 100 needed, so the preview falls back
    // to the card's own level.
    EXPECT_EQ(screen->getTargetLevel(), 1);
    EXPECT_EQ(screen->getTargetExp(), 80);
    EXPECT_FALSE(shown("add"));
    EXPECT_EQ(tq::seek<engine::ui::LoadingBar>(screen->getRootNode(), "incExpBar")->getPercent(), 80.0f);

    // The 15th item stops the choice; the rows not chosen show so.
    screen->getCardList()->jumpToPercentHorizontal(100);
    frame();
    // Cards 2 and 3 are still chosen, so these 13 make 15. Their 450 experience plus the 20
    // present stays below the 600 for the maximum level, which leaves the number of items as the
    // one reason the choice stops.
    for (int id = 4; id <= 16; ++id) ASSERT_TRUE(choose(screen, id));
    EXPECT_EQ(screen->getChoosedCardNum(), 15);
    EXPECT_FALSE(screen->canChooseMore());
    EXPECT_TRUE(shown("disable", screen->rowOf(17)));
    EXPECT_FALSE(shown("disable", screen->rowOf(16)));
    ASSERT_TRUE(choose(screen, 17));
    EXPECT_FALSE(chosen(screen, 17)) << "nothing more is chosen";
    EXPECT_EQ(screen->getChoosedCardNum(), 15);
    ASSERT_TRUE(choose(screen, 16));
    EXPECT_TRUE(screen->canChooseMore()) << "one less than 15 again";
    EXPECT_FALSE(shown("disable", screen->rowOf(17)));

    // A choice that reaches the maximum level stops the choice below 15 items; the pool empties.
    for (int id = 2; id <= 15; ++id) ASSERT_TRUE(choose(screen, id));
    ASSERT_EQ(screen->getChoosedCardNum(), 0);
    ASSERT_TRUE(choose(screen, 18));
    // 20 + 600 = 620 passes the 600 needed for level 4. The 20 left over are dropped, as nothing
    // can be gained past the maximum.
    EXPECT_EQ(screen->getTargetLevel(), 4);
    EXPECT_EQ(screen->getTargetExp(), 0);
    EXPECT_FALSE(screen->canChooseMore());
    EXPECT_EQ(textOf("addLv"), "+ 3");
    ASSERT_TRUE(choose(screen, 2));
    EXPECT_FALSE(chosen(screen, 2));
}

TEST_F(TrainingTest, TheChecksBeforeSendingRunInTheirOrder) {
    struct Case {
        const char* what;
        clubsim::structs::Player trained;
        int clubLevel;
        std::map<int32_t, int8_t> states;
        int mode;
        bool chooseOne;
        int ballSoul;
        int softMoney;
        std::string says;  // empty: sent
    };
    // A rank 0 card at level 2 needs 200, so 199 is one short. The club level check goes by the
    // experience the card already has: 198 would also pass 200 with the 30 from card 2, yet it is
    // sent. Several cases break two rules at once to pin the order: the top level card has nothing
    // chosen either, and the card with state 8 fails both the club level and the match check. For
    // souls, 200 missing cost 100, so 99 and 100 lie on each side of the limit.
    const Case cases[] = {
        {"the maximum level",
         card(1, 0, 1, 4),
         10,
         {},
         0,
         false,
         100,
         5000,
         "This player is at the top level!"},
        {"at the club level, one short of the next",
         card(1, 0, 1, 2, 199),
         2,
         {},
         0,
         true,
         100,
         5000,
         text(450)},
        {"at the club level, two short is sent", card(1, 0, 1, 2, 198), 2, {}, 0, true, 100, 5000, ""},
        {"the club level before the championship match",
         card(1, 0, 1, 2, 199),
         2,
         {{1, 8}},
         0,
         true,
         100,
         5000,
         text(450)},
        {"in a championship match", card(1, 0, 1, 2), 10, {{1, 9}}, 0, true, 100, 5000, text(448)},
        {"nothing chosen", card(1, 0, 1, 2), 10, {}, 0, false, 100, 5000, text(451)},
        {"too few souls", card(1, 0, 1, 2), 10, {}, 1, false, 99, 5000, text(452)},
        {"enough souls", card(1, 0, 1, 2), 10, {}, 1, false, 100, 5000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTeam({c.trained, card(2, 0, 1, 1)});
        setBag({});
        user().__set_BallSoul(c.ballSoul);
        user().__set_SoftMoney(c.softMoney);
        MenuTrainning* screen = openTraining(1, c.mode, c.states);
        ASSERT_NE(screen, nullptr);
        // Lowered once the screen is open, so the way there is the same for every case. It works
        // because the check reads the club level after the screen was opened.
        user().__set_Level(int16_t(c.clubLevel));
        if (c.chooseOne) {
            ASSERT_TRUE(choose(screen, 2));
        }
        // Drops the requests sent on the way here, so the counts below see the train button's
        // request alone.
        server().forgetSent();
        // The answer must be waiting before the tap sends the request. For the other cases none is
        // queued, as nothing may be sent.
        if (c.says.empty()) {
            if (c.mode == 0)
                server().answer(19, ts::levelUp::Response());
            else
                server().answer(20, ts::levelUpSoul::Response());
        }
        ASSERT_TRUE(tap("btnTrainning"));
        if (c.says.empty()) {
            settle();
            EXPECT_EQ(server().sent(c.mode == 0 ? 19 : 20).size(), 1u);
        } else {
            EXPECT_EQ(toast(screen), c.says);
            EXPECT_TRUE(server().sent(19).empty() && server().sent(20).empty());
        }
        // The next case opens the hub anew, so this one has to return to it and give back the club
        // level it lowered.
        leave();
        user().__set_Level(10);
    }
}

TEST_F(TrainingTest, ARareFedCardAsksFirstAndMissingCoinsOpenTheCoinDialog) {
    // Rank 5 and rank 6 lie on each side of the limit for the question. The tables have an empty
    // row for rank 5, so card 3 adds neither experience nor coins.
    setTeam({card(1, 1, 3, 1), card(2, 6, 7, 1), card(3, 5, 5, 1)});
    MenuTrainning* screen = openTraining(1, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(choose(screen, 3));
    server().answer(19, levelledUp({}, {}, 5000, 2));
    ASSERT_TRUE(tap("btnTrainning"));
    settle();
    EXPECT_EQ(server().sent(19).size(), 1u) << "rank 5 is sent at once";
    ASSERT_NE(messageBox(), nullptr) << "another positive result shows the server's message";
    press(Key::Enter);
    frame();
    EXPECT_TRUE(chosen(screen, 3)) << "a refusal keeps the choice";

    // Card 3 is still chosen from the refused request; adding the rank 6 card is enough to bring
    // up the question for the whole choice.
    ASSERT_TRUE(choose(screen, 2));
    ASSERT_TRUE(tap("btnTrainning"));
    EXPECT_EQ(server().sent(19).size(), 1u) << "rank 6 asks first";
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("title", messageBox()), text(453));
    EXPECT_EQ(textOf("msg", messageBox()), text(454));
    server().answer(19, levelledUp({}, {}, 5000, 1));
    ASSERT_TRUE(tap("btnOk"));
    frame();
    settle();
    ASSERT_EQ(server().sent(19).size(), 2u) << "yes sends";
    EXPECT_EQ(toast(screen), text(448)) << "1: the card is in a championship match";

    // Coins short: the base's coin dialog, nothing sent.
    ASSERT_EQ(screen->getMoneyCost(), 135) << "90 coins at 1.5 for rank 1; rank 5 brings nothing";
    // One coin short of 135. The rank 6 card is still chosen, yet a single tap leads to the coin
    // dialog, so the coins are checked before the question about rare cards.
    user().__set_SoftMoney(134);
    ASSERT_TRUE(tap("btnTrainning"));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(161));
    EXPECT_EQ(server().sent(19).size(), 2u);
}

TEST_F(TrainingTest, ASuccessMirrorsTheAnswerAndFillsTheBarHalfASecondALevel) {
    setTeam({card(1, 0, 1, 1, 20), card(2, 0, 1, 1), card(3, 0, 1, 2), card(4, 0, 1, 1)});
    setBag({goods(71, 10), goods(72, 6)});
    MenuTrainning* screen = openTraining(1, 0);
    ASSERT_NE(screen, nullptr);
    // Rows: 72, 71, 2, 3, 4. Choose 3, 72 and 2 (out of order: the request sorts them).
    ASSERT_TRUE(choose(screen, 3));
    ASSERT_TRUE(choose(screen, 72));
    ASSERT_TRUE(choose(screen, 2));
    // The fed items bring 40 + 6 + 30 = 76, which with 20 stays below the first need of 100, so
    // the preview remains at level 1. The answer says level 3 with 50: what lands in the store
    // must come from the server and not from the preview.
    clubsim::structs::Player trained = card(1, 0, 1, 3, 50);
    // Not every positive result is a refusal: 1 and 2 keep the choice, while 64 is taken as a
    // success and its data is mirrored.
    ts::levelUp::Response answer = levelledUp({trained}, {2, 3}, 4321, 64);
    answer.PlayersState[4] = 0x10;
    server().answer(19, answer);
    ASSERT_TRUE(tap("btnTrainning"));
    settle();
    ASSERT_EQ(server().sent(19).size(), 1u);
    ts::levelUp::Request request;
    ASSERT_TRUE(server().sent(19)[0].decode(request));
    EXPECT_EQ(request.UserId, user().Id);
    EXPECT_EQ(request.ClientInfo.UserId, user().Id);
    EXPECT_EQ(request.TargetPlayerId, 1);
    // Cards and goods travel in separate lists, and the cards arrive sorted although 3 was chosen
    // before 2.
    EXPECT_EQ(request.SourcePlayerIdList, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(request.SourceGoodsIdList, (std::vector<int32_t>{72}));
    EXPECT_EQ(request.Cheat, 0);

    EXPECT_EQ(user().SoftMoney, 4321);
    EXPECT_EQ(store().getUserTeam().Players.count(2), 0u);
    EXPECT_EQ(store().getUserTeam().Players.count(3), 0u);
    EXPECT_EQ(store().getUserTeam().Players.at(1).Level, 3);
    EXPECT_EQ(store().getBag().count(72), 0u) << "the fed goods leave the bag";
    EXPECT_EQ(store().getBag().count(71), 1u);
    EXPECT_EQ(store().getPlayerStates().at(4), 0x10);
    EXPECT_EQ(rowIds(screen), (std::vector<int>{71, 4})) << "the fed rows are gone";
    EXPECT_EQ(screen->getChoosedCardNum(), 0);
    EXPECT_EQ(textOf("cardNum"), "0/15");
    EXPECT_TRUE(screen->isAnimating());
    // The store and the set of rows change with the answer, but the remaining rows slide to their
    // new places over a short time; card 4 ends in the second place, at 190.
    wait(0.3);
    EXPECT_EQ(screen->rowOf(4)->getPosition(), engine::Vec2(190, 0)) << "the rows close up";

    // Level 1 -> 3 with 50 left: two levels of half a second, then the rest of the third.
    EXPECT_EQ(screen->getShownLevel(), 1);
    // Both taps land, but the screen ignores them until the bar is full: no second request goes
    // out and the trained card stays the same.
    ASSERT_TRUE(tap("btnTrainning"));
    ASSERT_TRUE(tap("btnLeftMove"));
    settle();
    EXPECT_EQ(server().sent(19).size(), 1u) << "nothing while the bar fills";
    EXPECT_EQ(screen->getPlayerId(), 1);
    // Leaving aside the frames used by taps and settle, the waits add up to 0.3, 0.6, 1.1 and 1.3
    // seconds, around level steps at 0.5 and 1.0. A change to the filling speed has to move these
    // waits with it.
    wait(0.3);
    EXPECT_EQ(screen->getShownLevel(), 2);
    wait(0.5);
    EXPECT_EQ(screen->getShownLevel(), 3);
    EXPECT_EQ(textOf("Lv"), "3");
    wait(0.2);
    EXPECT_FALSE(screen->isAnimating());
    EXPECT_EQ(screen->getShownExp(), 50.0f);
    EXPECT_EQ(textOf("curExp"), "50 / 300");
    const std::vector<std::string> played = sounds();
    // One sound for each level gained, so two for level 1 to 3; the partly filled third level
    // plays none.
    const auto levelSounds = std::count(played.begin(), played.end(), std::string("res/sounds/gotStar4.mp3"));
    EXPECT_EQ(levelSounds, 2);
}

TEST_F(TrainingTest, ASoulTrainingMirrorsSoulsCoinsAndTheCard) {
    setTeam({card(1, 0, 1, 1, 40)});
    MenuTrainning* screen = openTraining(1, 1);
    ASSERT_NE(screen, nullptr);
    ts::levelUpSoul::Response answer;
    // The answer carries what is left, not what was spent. 60 experience missing cost 30 souls and
    // 60 coins, so 100 becomes 70 and 5000 becomes 4940.
    answer.__set_BallSoulLeft(70);
    answer.__set_SoftMoneyLeft(4940);
    answer.__set_UpdatedPlayer(card(1, 0, 1, 2, 0));
    server().answer(20, answer);
    ASSERT_TRUE(tap("btnTrainning"));
    settle();
    ASSERT_EQ(server().sent(20).size(), 1u);
    ts::levelUpSoul::Request request;
    ASSERT_TRUE(server().sent(20)[0].decode(request));
    EXPECT_EQ(request.TargetPlayerId, 1);
    EXPECT_EQ(user().BallSoul, 70);
    EXPECT_EQ(user().SoftMoney, 4940);
    EXPECT_EQ(store().getUserTeam().Players.at(1).Level, 2);
    wait(1.0);
    EXPECT_FALSE(screen->isAnimating());
    EXPECT_EQ(screen->getShownLevel(), 2);
    // The next step is previewed: 200 missing at level 2, 100 souls.
    EXPECT_EQ(screen->getTargetLevel(), 3);
    EXPECT_EQ(textOf("needSoulNum"), "100");
    EXPECT_EQ(textOf("mySoulNum"), "70");

    // A failed answer: the failure dialog, the card as it was.
    ASSERT_TRUE(tap("btnTrainning"));
    // 70 souls against the 100 needed: the screen's own check stops this before a request is sent.
    EXPECT_EQ(toast(screen), text(452));
    // Enough souls to pass that check, so the request goes out and the negative result comes from
    // the server. The store must then stay as it was.
    user().__set_BallSoul(500);
    ts::levelUpSoul::Response refused;
    refused.__set_Result(-5);
    server().answer(20, refused);
    ASSERT_TRUE(tap("btnTrainning"));
    settle();
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(store().getUserTeam().Players.at(1).Level, 2);
}

TEST_F(TrainingTest, TheAutoChoiceTakesGoodsAndLowCardsUpToTheLimit) {
    // The only other card's maximum rank at the auto choice's limit of 3 and on each side.
    struct Limit {
        int rankMax;
        bool chosen;
    };
    const Limit limits[] = {{2, true}, {3, true}, {4, false}};
    for (const Limit& c : limits) {
        SCOPED_TRACE(c.rankMax);
        setTeam({card(1, 1, 3, 1), card(2, 0, c.rankMax, 1)});
        MenuTrainning* screen = openTraining(1, 0);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(tap("btnAutoChoose"));
        frame();
        EXPECT_EQ(chosen(screen, 2), c.chosen);
        EXPECT_EQ(textOf("cardNum"), c.chosen ? "1/15" : "0/15");
        EXPECT_EQ(toast(screen), c.chosen ? "" : text(457));
        leave();
    }

    std::vector<clubsim::structs::Player> players = {card(1, 1, 3, 1), card(2, 0, 4, 1)};

    // 20 low cards and 2 goods: the goods first, then cards until 15 items; rows still pending
    // are built first.
    for (int id = 10; id < 30; ++id) players.push_back(card(id, 0, 2, 1));
    setTeam(players);
    setBag({goods(71, 1), goods(72, 1)});
    store().getUserTeam().Players.at(1).__set_Level(1);
    // Needs of 100000 keep the trained card far from its maximum level, so the limit of 15 items
    // is what ends the auto choice. Five entries keep that maximum at 6.
    store().getGlobalVals().CardExpNeedDef.CardExpNeedGrid[1] = std::vector<int32_t>(5, 100000);
    MenuTrainning* screen = openTraining(1, 0);
    ASSERT_NE(screen, nullptr);
    // Makes sure some rows are still pending; otherwise the case wouldn't show that the auto
    // choice builds them itself.
    ASSERT_LT(screen->builtRows().size(), 15u);
    ASSERT_TRUE(tap("btnAutoChoose"));
    EXPECT_EQ(screen->getChoosedCardNum(), 15);
    EXPECT_EQ(screen->getChosenGoods().size(), 2u);
    EXPECT_EQ(screen->getChosenCards().count(2), 0u);
    EXPECT_EQ(screen->getChosenCards().count(10), 1u);
    EXPECT_EQ(screen->getChosenCards().count(22), 1u);
    // Two goods leave room for 13 cards, ids 10 to 22, so 23 is the first one left out. Card 2 is
    // passed over because its maximum rank of 4 is above the limit of 3.
    EXPECT_EQ(screen->getChosenCards().count(23), 0u);
    EXPECT_EQ(textOf("cardNum"), "15/15");

    // Cards already chosen and nothing new to add: no message.
    for (int id = 10; id <= 22; ++id) ASSERT_TRUE(choose(screen, id));
    ASSERT_TRUE(choose(screen, 71));
    ASSERT_TRUE(choose(screen, 72));
    setBag({});
    // The cards leave the store while their rows remain on the screen. The auto choice below must
    // not pick them from those rows, and the count staying at 1 shows that it doesn't.
    for (int id = 11; id < 30; ++id) store().removePlayer(id);
    ASSERT_TRUE(choose(screen, 10));
    ASSERT_EQ(screen->getChosenCards().size(), 1u);
    ASSERT_TRUE(tap("btnAutoChoose"));
    // The message for an empty result depends on the whole choice: card 10 is still chosen, so
    // finding nothing to add passes in silence.
    EXPECT_EQ(screen->getChoosedCardNum(), 1);
    wait(3);
    EXPECT_EQ(toast(screen), "");
}

TEST_F(TrainingTest, TheTrainedCardShowsItsInUseOrTrainingMark) {
    struct Case {
        int flags;
        bool inUse, training;
    };
    // Each of the bits 1, 2, 4 and 8 alone gives the in-use mark, and 0x10 gives the training
    // mark. The two never show together: 0x11 shows in use. 0x20 gives no mark of its own, so 0x30
    // shows training.
    const Case cases[] = {
        {0, false, false},    {1, true, false},     {2, true, false},    {4, true, false},
        {8, true, false},     {0x0F, true, false},  {0x10, false, true}, {0x11, true, false},
        {0x20, false, false}, {0x30, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        setTeam({card(1, 0, 1, 1), card(2, 0, 1, 1)});
        MenuTrainning* screen = openTraining(1, 0, {{1, int8_t(c.flags)}});
        ASSERT_NE(screen, nullptr);
        frame();
        EXPECT_EQ(bool(seen("using")), c.inUse);
        EXPECT_EQ(bool(seen("training")), c.training);
        leave();
    }
}

TEST_F(TrainingTest, TheArrowsWrapThroughTheSquadAndDropTheChoice) {
    setTeam({card(3, 0, 1, 1), card(5, 0, 1, 2), card(9, 0, 1, 3)});
    MenuTrainning* screen = openTraining(9, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(choose(screen, 3));
    ASSERT_TRUE(tap("btnrmove"));
    EXPECT_EQ(screen->getPlayerId(), 3) << "next on the last wraps to the first";
    EXPECT_EQ(screen->getChoosedCardNum(), 0);
    // The list is built anew for the card now trained: 3 leaves it, and 9, trained until now, can
    // be fed.
    EXPECT_EQ(rowIds(screen), (std::vector<int>{5, 9}));
    EXPECT_EQ(textOf("Lv"), "1");
    ASSERT_TRUE(tap("btnLeftMove"));
    EXPECT_EQ(screen->getPlayerId(), 9) << "previous on the first wraps to the last";
    ASSERT_TRUE(tap("btnLeftMove"));
    EXPECT_EQ(screen->getPlayerId(), 5);
    EXPECT_EQ(textOf("Lv"), "2");
}

TEST_F(TrainingTest, TheRemoteMovesBetweenTheButtonsAndTheList) {
    setTeam({card(1, 0, 1, 1), card(2, 0, 1, 1), card(3, 0, 1, 1)});
    MenuTrainning* screen = openTraining(1, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focusName(), "btnLeftMove");
    press(Key::Right);
    EXPECT_EQ(focusName(), "btnrmove");
    press(Key::Down);
    EXPECT_EQ(screen->getState(), &screen->getListFocus()) << "down from the arrows enters the list";
    EXPECT_EQ(focusedNode(), tq::seek<engine::ui::Button>(screen->rowOf(2), "btnTrainningCard"));
    press(Key::Right);
    EXPECT_EQ(focusedNode(), tq::seek<engine::ui::Button>(screen->rowOf(3), "btnTrainningCard"));
    press(Key::Enter);
    EXPECT_TRUE(chosen(screen, 3));
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnAutoChoose") << "down from the list";
    press(Key::Right);
    EXPECT_EQ(focusName(), "btnTrainning");
    press(Key::Up);
    // The list doesn't remember its last place: the focus was on card 3 when it was left, and it
    // comes back on card 2.
    EXPECT_EQ(focusedNode(), tq::seek<engine::ui::Button>(screen->rowOf(2), "btnTrainningCard"))
        << "back into the list, on its first row";
    press(Key::Up);
    EXPECT_EQ(focusName(), "btnLeftMove") << "up from the list";
    press(Key::Back);
    frame();
    EXPECT_NE(dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top()), nullptr) << "back to the mode menu";

    // Soul training and an empty list: the arrows reach the train button by the nearest rule.
    setTeam({card(1, 0, 1, 1)});
    // The mode menu stayed open underneath, so the squad set just before gives the new screen an
    // empty list.
    ASSERT_TRUE(tap("mode0"));
    untilRunning(top());
    EXPECT_EQ(focusName(), "btnLeftMove");
    press(Key::Down);
    // The button reached is left open; what matters is that the focus can move on when there is no
    // row to enter.
    EXPECT_NE(focusName(), "btnLeftMove") << "no trap above an empty list";
}

TEST_F(TrainingTest, BothModesPaint) {
    std::vector<clubsim::structs::Player> players = {card(1, 0, 1, 2, 50)};
    // Ranks alternate between 0 and 1 and the maximum ranks run through 1 to 5, so the picture
    // holds rows of different looks.
    for (int id = 2; id <= 9; ++id) players.push_back(card(id, id % 2, 1 + id % 5, 1));
    setTeam(players);
    setBag({goods(71, 30)});
    MenuTrainning* screen = openTraining(1, 0, {{1, 1}});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(choose(screen, 71));
    // The 30 from the goods and 60 from this card raise 50 to 140 of the 200 needed, so the
    // picture shows a partly filled preview bar without a level up.
    ASSERT_TRUE(choose(screen, 3));
    wait(0.2);
    picture("training-cards");
    EXPECT_TRUE(seen("btnTrainning"));
    EXPECT_TRUE(seen("cardList"));
    EXPECT_TRUE(seenText(text(1067)));
    EXPECT_EQ(missingGlyphs(), 0);
    // Back to the same mode menu, from which the second mode is opened directly, without going
    // through the hub again.
    press(Key::Back);
    frame();
    user().__set_Level(10);
    ASSERT_TRUE(tap("mode1"));
    untilRunning(top());
    wait(0.2);
    picture("training-souls");
    EXPECT_TRUE(seen("needSoulNum"));
    EXPECT_TRUE(seenText(text(1068)));
}

}  // namespace
