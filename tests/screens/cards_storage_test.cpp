// The storage, opened from the main menu by the remote: its five filters with their order and
// grids, the information its switch cycles (kept over a reopen), the state badges, the empty
// message; sales of cards and goods (refusals, prices, money cards sold together, the focus after
// one and after several); and the use of items (at once, through the picker, refused).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "getUserPlayerState_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/cards/MenuStorage.h"
#include "screens/squad/MenuPlayerDetail.h"
#include "sellGoodsPlayers_types.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "tools/walk/DrawnChecks.h"
#include "ui/MenuFragResult.h"
#include "ui/MenuGoodsDetail.h"
#include "ui/MenuNumberSelector.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "useCommodity_types.h"

namespace {

using namespace hubtest;
using testsupport::Key;
using tq::MenuStorage;
namespace ts = clubsim::transport;

// The id is stored both as PlayerId and as UniqueID, so these tests cannot tell which of the two a
// screen sends. Rank and RankMax are equal too.
clubsim::structs::Player card(int id, int rank, int level) {
    clubsim::structs::Player player;
    player.__set_PlayerId(id);
    player.__set_UniqueID(id);
    player.__set_Name("Player " + std::to_string(id));
    player.Rank = clubsim::structs::RankDef::type(rank);
    player.__set_RankMax(int16_t(rank));
    player.__set_Level(int16_t(level));
    return player;
}

// As with the cards, Id and UniqueID are the same number. The case table of the filter test shows
// how categories map to filters: 3 to filter 1, 2 to filter 2, 5 to filter 3 and 7 to filter 4.
clubsim::structs::Goods goods(int id, int category, int rank, int quantity = 1, int money = 10) {
    clubsim::structs::Goods item;
    item.__set_Id(id);
    item.__set_UniqueID(id);
    item.__set_Name("Goods " + std::to_string(id));
    item.__set_Brief("Brief of " + std::to_string(id));
    item.Category = clubsim::structs::CategoryType::type(category);
    item.__set_Rank(int8_t(rank));
    item.__set_Quantity(quantity);
    item.__set_MoneyValue(money);
    item.__set_TrainValue(7 * id);
    item.__set_Size(1);
    return item;
}

// Maps a player id to its state bits. A player without an entry has no state, which is what the
// default gives to the whole team.
ts::getUserPlayerState::Response states(const std::map<int32_t, int8_t>& flags = {}) {
    ts::getUserPlayerState::Response answer;
    answer.__set_PlayersState(flags);
    return answer;
}

// A negative result makes the answer a refusal and fills its message. The coins are the user's new
// total after the sale, not the amount earned.
ts::sellGoodsPlayers::Response sold(int coins, const std::vector<int32_t>& players, int result = 0) {
    ts::sellGoodsPlayers::Response answer;
    answer.__set_Result(int8_t(result));
    answer.__set_Message(result < 0 ? "Refused" : "");
    answer.__set_SoftMoney(coins);
    answer.__set_SoldPlayerIdList(players);
    return answer;
}

class StorageTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The chosen information is static and outlives the screen, so without this reset a test
        // that presses the switch would change what the next one sees first.
        for (int& kind : MenuStorage::s_cardInfoType) kind = 0;
        std::vector<std::vector<int32_t>> grid;
        for (int rank = 0; rank < 4; ++rank) {
            std::vector<int32_t> row;
            // A price spells out its own cell: rank 2 at level 7 is 2007. The row index is the
            // rank, the column index is the level minus one, so a mixed-up row or an off-by-one
            // column shows in the number.
            for (int level = 1; level <= 10; ++level) row.push_back(1000 * rank + level);
            grid.push_back(row);
        }
        store().getGlobalVals().CardPriceDef.__set_CardPriceGrid(grid);
        // Large enough for the few goods of these tests; the item-use test sets its own size to
        // reach the limits.
        user().__set_BagSize(100);
    }

    void setTeam(const std::vector<clubsim::structs::Player>& players) {
        // Starts from a new team, so the cards of an earlier call do not remain. Cards are keyed
        // by PlayerId, and a repeated id keeps the last card given.
        clubsim::structs::Userteam team;
        for (const auto& player : players) team.Players[player.PlayerId] = player;
        store().setUserTeam(team);
    }
    void setBag(const std::vector<clubsim::structs::Goods>& items) {
        // Cleared first because tests with several rounds refill the same store; otherwise goods
        // of the round before would still be listed.
        store().getBag().clear();
        for (const auto& item : items) store().getBag()[item.Id] = item;
    }
    // n cards 1..n whose levels put them in id order.
    void plainTeam(int n) {
        std::vector<clubsim::structs::Player> players;
        // Same rank, falling level: card 1 has level 59 and card 18 has level 42, so best first is
        // also lowest id first. Keep n below 60, or the levels reach zero.
        for (int id = 1; id <= n; ++id) players.push_back(card(id, 1, 60 - id));
        setTeam(players);
    }

    // The storage from the hub's "btnStorage" (Right twice from the mode button), the states
    // answered.
    MenuStorage* openStorage(const ts::getUserPlayerState::Response& answer = states()) {
        // The hub is opened on the first call and reused afterwards, so a test may reopen the
        // storage, provided it has gone back to the hub before.
        if (!hub) hub = openHub();
        // After a return the hub's focus need not be where it began, and the two Right presses
        // below only count from this button.
        hub->getKeyControl().setkeybyname("btnMode");
        frame();
        // Queued before Enter, since opening the storage sends the request for the states (call
        // 2).
        server().answer(2, answer);
        press({Key::Right, Key::Right});
        EXPECT_EQ(focusName(), "btnStorage");
        press(Key::Enter);
        auto* storage = dynamic_cast<MenuStorage*>(top());
        EXPECT_NE(storage, nullptr) << "the hub opens the storage itself, not a stand-in";
        // gtest's ASSERT macros cannot be used in a function that returns a value, so a failure is
        // handed back as nullptr and the callers assert on it.
        if (!storage) return nullptr;
        untilRunning(storage);
        settle();
        frame();
        return storage;
    }

    // Chooses a filter with the remote: the filter buttons follow the bag bar.
    void chooseFilter(MenuStorage* storage, int filter) {
        // Out of the grid first: left from its leftmost card gives the keys back.
        for (int i = 0; i < 8 && storage->getState(); ++i) press(Key::Left);
        // Six columns need at most six Left presses to get out, so eight are enough. Only with the
        // keys back at the buttons does the Enter below press the filter and not a card.
        storage->setkeybyname(std::string(kFilterNames[filter]));
        press(Key::Enter);
        frame();
    }

    // A built card carries its player or goods id as its node tag. The ids come back in the order
    // of the list, so comparing them also checks the sorting.
    static std::vector<int> idsOf(const std::vector<engine::Node*>& cards) {
        std::vector<int> ids;
        for (engine::Node* c : cards) ids.push_back(c->getTag());
        return ids;
    }
    // Searches only the cards built so far and gives nullptr when none has the id.
    static engine::Node* cardOf(MenuStorage* storage, int filter, int id) {
        for (engine::Node* built : storage->builtCards(filter))
            if (built->getTag() == id) return built;
        return nullptr;
    }

    // The index is the filter number used throughout the tests, and the strings are the names of
    // the buttons, so the order must match the numbering of the screen.
    static constexpr const char* kFilterNames[5] = {"playerCard", "moneyCard", "girlCard", "suitCard",
                                                    "items"};
    // Set by the first openStorage. gtest builds a new fixture object for each test, so it starts
    // as null every time.
    tq::MenuMain* hub = nullptr;
};

// The levels run against the ranks: card 2 has the highest rank and the lowest level and still has
// to come first, which shows that rank counts before level.
TEST_F(StorageTest, TheHubOpensTheStorageWhichAsksForTheStatesAndShowsThePlayersBestFirst) {
    setTeam({card(1, 1, 5), card(2, 3, 1), card(3, 2, 9)});
    MenuStorage* storage = openStorage(states({{1, 1}}));
    ASSERT_NE(storage, nullptr);
    // Checked before the index below, and exactly one: opening must not ask for the states twice.
    ASSERT_EQ(server().sent(2).size(), 1u);
    ts::getUserPlayerState::Request request;
    ASSERT_TRUE(server().sent(2)[0].decode(request));
    EXPECT_EQ(request.UserId, user().Id);
    EXPECT_EQ(store().getPlayerStates().at(1), 1);
    EXPECT_EQ(storage->getCurrentFilter(), 0);
    EXPECT_EQ(idsOf(storage->builtCards(0)), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(textOf("labelCardDesc"), text(416));
    EXPECT_FALSE(shown("empty"));
    EXPECT_EQ(focusName(), "playerCard") << "the focus starts one below the bag bar";
    EXPECT_TRUE(seen("cardGrid1"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    press(Key::Back);
    EXPECT_EQ(top(), hub);
}

TEST_F(StorageTest, TheCardsNamesReadFromTheSofaThoughTheGridScalesTheCardsAfterFillingThem) {
    setTeam({card(1, 1, 5), card(2, 3, 1), card(3, 2, 9)});
    MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);
    // Guards the two checks below, which would also pass on a grid without cards.
    ASSERT_EQ(storage->builtCards(0).size(), 3u);
    // openStorage ends with a frame, so the last drawn frame already shows the filled grid.
    const clubsim::walk::DrawnFrame drawn = clubsim::walk::lastDrawnFrame();
    EXPECT_EQ(clubsim::walk::unreadableFindings(drawn, clubsim::walk::SeeingRules{}), std::vector<std::string>{});
    EXPECT_EQ(clubsim::walk::cutFindings(drawn, clubsim::walk::SeeingRules{}), std::vector<std::string>{});
}

TEST_F(StorageTest, EachFilterListsItsGoodsInItsOrder) {
    setTeam({card(1, 1, 1)});
    // Ids 12 and 14 have the higher rank but the later id, so their filters must sort to pass.
    // Goods 18, of category 4, is expected in none of the filters.
    setBag({goods(11, 3, 1), goods(12, 3, 4), goods(13, 2, 2), goods(14, 2, 5), goods(15, 5, 1),
            goods(16, 7, 9), goods(17, 7, 1), goods(18, 4, 1)});
    MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);
    struct Case {
        int filter;
        std::vector<int> ids;
        int desc;
    };
    // Filter 0 comes last although the storage opens on it, so that going back to the first filter
    // is tested as well.
    const Case cases[] = {
        {1, {12, 11}, 419}, {2, {14, 13}, 417}, {3, {15}, 418}, {4, {16, 17}, 420}, {0, {1}, 416}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kFilterNames[c.filter]);
        chooseFilter(storage, c.filter);
        EXPECT_EQ(storage->getCurrentFilter(), c.filter);
        EXPECT_EQ(idsOf(storage->builtCards(c.filter)), c.ids);
        EXPECT_EQ(textOf("labelCardDesc"), text(c.desc));
        for (int other = 0; other < 5; ++other) {
            // The grid names count from 1 and the filters from 0: filter 0 owns "cardGrid1". Just
            // the chosen grid may be visible, and just its button highlighted.
            EXPECT_EQ(shown("cardGrid" + std::to_string(other + 1)), other == c.filter);
            auto* button = tq::seek<engine::ui::Button>(storage->getRootNode(), kFilterNames[other]);
            EXPECT_EQ(button->isHighlighted(), other == c.filter);
        }
    }
    // The item rows show their goods.
    chooseFilter(storage, 4);
    engine::Node* row = cardOf(storage, 4, 16);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf("name", row), "Goods 16");
    EXPECT_EQ(textOf("desc", row), "Brief of 16");
    EXPECT_EQ(textOf("num", row), "1");
    EXPECT_TRUE(seen(row));
}

TEST_F(StorageTest, GridsGrowPastTwelveCardsAndListsPastTwoRows) {
    struct Case {
        int cards;
        float height;
        std::vector<float> rowYs;
    };
    // Rows are 220 apart and the first one lies 220 below the top of the container. Up to twelve
    // cards keep the height of 490. Beyond that the heights fit 220 * (n / 6 + 1) in whole
    // numbers: 13 cards give 660, while 18 give 880, which leaves one row of space under the
    // third.
    const Case cases[] = {{12, 490, {270, 50}}, {13, 660, {440, 220, 0}}, {18, 880, {660, 440, 220}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        plainTeam(c.cards);
        MenuStorage* storage = openStorage();
        ASSERT_NE(storage, nullptr);
        EXPECT_EQ(storage->getGrid(0)->getInnerContainerSize(), engine::Size(1020, c.height));
        // Run through the whole grid before the count, which expects a built node for each card.
        testsupport::scrollThrough(storage->getGrid(0));
        const std::vector<engine::Node*> built = storage->builtCards(0);
        ASSERT_EQ(built.size(), size_t(c.cards));
        for (size_t i = 0; i < built.size(); ++i) {
            SCOPED_TRACE(i);
            // Six columns, 170 apart. With 18 cards, index 13 is column 1 of row 2, so it sits at
            // (170, 220).
            EXPECT_EQ(built[i]->getPosition(), engine::Vec2(170.0f * float(i % 6), c.rowYs[i / 6]));
        }
        // Each round has to end on the hub, because openStorage starts from there.
        press(Key::Back);
        ASSERT_EQ(top(), hub);
    }
    struct Items {
        int rows;
        float height;
        std::vector<float> ys;
    };
    // Items take a whole row each. Two rows fit into 490; past that the heights fit 220 * (n + 1),
    // so three items give 880 with the last one at 220 and not at 0.
    const Items lists[] = {{2, 490, {270, 50}}, {3, 880, {660, 440, 220}}};
    for (const Items& c : lists) {
        SCOPED_TRACE(c.rows);
        std::vector<clubsim::structs::Goods> items;
        for (int i = 0; i < c.rows; ++i) items.push_back(goods(30 + i, 7, 1));
        setBag(items);
        MenuStorage* storage = openStorage();
        ASSERT_NE(storage, nullptr);
        chooseFilter(storage, 4);
        EXPECT_EQ(storage->getGrid(4)->getInnerContainerSize(), engine::Size(1020, c.height));
        testsupport::scrollThrough(storage->getGrid(4));
        const std::vector<engine::Node*> built = storage->builtCards(4);
        ASSERT_EQ(built.size(), size_t(c.rows));
        for (size_t i = 0; i < built.size(); ++i)
            EXPECT_EQ(built[i]->getPosition(), engine::Vec2(0, c.ys[i]));
        press(Key::Back);
        ASSERT_EQ(top(), hub);
    }
}

TEST_F(StorageTest, TheSwitchCyclesTheInformationAndTheChoiceOutlivesTheScreen) {
    clubsim::structs::Player player = card(1, 2, 3);
    player.__set_AttackBase(80);
    setTeam({player});
    setBag({goods(11, 3, 2, 1, 55)});
    MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);
    // The same node is checked after each press, so the switch has to redraw the cards that are
    // already built, not replace them.
    engine::Node* built = cardOf(storage, 0, 1);
    ASSERT_NE(built, nullptr);
    // Level (below the club's 10: white), rank stars, flair, level again.
    EXPECT_EQ(textOf("type", built), text(440));
    EXPECT_EQ(textOf("level", built), "3");
    EXPECT_TRUE(shown("level", built));
    press(Key::Menu);
    EXPECT_TRUE(shown("nodeRank", built));
    EXPECT_FALSE(shown("level", built));
    press(Key::Menu);
    EXPECT_EQ(textOf("type", built), text(1531));
    // Compared with the store's own result: the test checks that the card shows this value, not
    // how it is worked out.
    EXPECT_EQ(textOf("level", built), std::to_string(store().getPlayerFlair(player)));
    press(Key::Menu);
    EXPECT_EQ(textOf("type", built), text(440));
    press(Key::Menu);  // rank stars, kept
    // The sponsor cards: value, then rank stars.
    chooseFilter(storage, 1);
    engine::Node* sponsor = cardOf(storage, 1, 11);
    ASSERT_NE(sponsor, nullptr);
    EXPECT_TRUE(shown("nodeMoney", sponsor));
    EXPECT_EQ(textOf("money", sponsor), "55");
    press(Key::Menu);
    EXPECT_FALSE(shown("nodeMoney", sponsor));
    EXPECT_TRUE(shown("nodeRank", sponsor));
    press(Key::Back);
    ASSERT_EQ(top(), hub);

    // The nodes and the screen pointer from before belong to the closed storage, so both are
    // fetched again.
    storage = openStorage();
    ASSERT_NE(storage, nullptr);
    EXPECT_TRUE(shown("nodeRank", cardOf(storage, 0, 1))) << "the players' choice is kept";
    chooseFilter(storage, 1);
    EXPECT_TRUE(shown("nodeRank", cardOf(storage, 1, 11))) << "the sponsors' choice is kept";
}

// The states are bits and several can be set at once, but a card shows one badge at most.
TEST_F(StorageTest, BadgesShowTheFirstStateThatHolds) {
    setTeam({card(1, 1, 1), card(2, 1, 2), card(3, 1, 3), card(4, 1, 4), card(5, 1, 5)});
    // 0x21 is 0x20 with 0x01 and shows only "using"; 0x30 is 0x20 with 0x10 and shows only
    // "training"; 0x20 alone shows "locked". 0x04 also counts as in use, and card 5 has no entry
    // and so no badge.
    MenuStorage* storage = openStorage(states({{1, 0x21}, {2, 0x30}, {3, 0x20}, {4, 0x04}}));
    ASSERT_NE(storage, nullptr);
    struct Case {
        int id;
        bool using_, training, locked;
    };
    const Case cases[] = {{1, true, false, false},
                          {2, false, true, false},
                          {3, false, false, true},
                          {4, true, false, false},
                          {5, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::Node* built = cardOf(storage, 0, c.id);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(shown("using", built), c.using_);
        EXPECT_EQ(shown("training", built), c.training);
        EXPECT_EQ(shown("locked", built), c.locked);
        EXPECT_FALSE(shown("mask", built));
        EXPECT_FALSE(shown("btnDetail", built));
    }
}

TEST_F(StorageTest, AnEmptyFilterSaysWhatIsMissing) {
    setTeam({card(1, 1, 1)});
    setBag({});
    MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);
    chooseFilter(storage, 3);
    EXPECT_TRUE(seen("empty"));
    // The message is text 439 with the name of what is missing, text 436 for this filter, put into
    // it.
    EXPECT_EQ(textOf("empty"), tq::textWith(439, text(436)));
    // Back to a filter that has a card: the message must go away again and not stay over the grid.
    chooseFilter(storage, 0);
    EXPECT_FALSE(shown("empty"));
}

TEST_F(StorageTest, APlayerCardSellsAtItsPriceUnlessItsStateRefusesIt) {
    setTeam({card(1, 2, 7), card(2, 1, 1), card(3, 1, 2)});
    // Card 2 gets the locked bit, so one team gives both the refused sale and the accepted one.
    MenuStorage* storage = openStorage(states({{2, 0x20}}));
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(MenuStorage::caulatePlayerPrice(2, 7), 2007) << "row 2, column 6 (level 7)";
    // The table has ranks 0 to 3, so 9 is past its last row. Level 0 below would mean column -1.
    // Both must give 0 and not read outside the grid.
    EXPECT_EQ(MenuStorage::caulatePlayerPrice(9, 1), 0) << "outside the table";
    EXPECT_EQ(MenuStorage::caulatePlayerPrice(1, 0), 0);

    storage->chushouplayercard(2);  // locked
    settle();
    EXPECT_EQ(server().count(24), 0u) << "a refused card sends nothing";

    // One card: the focus goes on to its neighbour in the grid.
    press(Key::Right);
    ASSERT_NE(storage->getState(), nullptr);
    // The answer is held back until releaseAll, which leaves time to check the loading sign and
    // the pending sale while the request is still open.
    server().answerHeld(24, sold(5000, {1}));
    storage->chushouplayercard(1);
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    ts::sellGoodsPlayers::Request request;
    ASSERT_TRUE(server().sent(24)[0].decode(request));
    EXPECT_EQ(request.Players2Sell, std::vector<int32_t>{1});
    EXPECT_TRUE(request.Goods2Sell.empty());
    // While the sale is open the list maps the card's id to its price; it must be empty again once
    // the answer has been applied.
    EXPECT_EQ(storage->getPlayerSaleList().at(1), 2007);
    server().http().releaseAll();
    settle();
    // Gives the remaining cards time to slide before their places are checked.
    wait(0.5);
    EXPECT_EQ(user().SoftMoney, 5000) << "the server's total, not a sum of the client's";
    EXPECT_EQ(store().getUserTeam().Players.count(1), 0u);
    // The order was 1, 3, 2: card 1 by rank, then level 2 before level 1. Taking card 1 out leaves
    // 3 first.
    EXPECT_EQ(idsOf(storage->builtCards(0)), (std::vector<int>{3, 2}));
    EXPECT_EQ(storage->builtCards(0)[0]->getPosition(), engine::Vec2(0, 270)) << "slid into the first place";
    EXPECT_NE(storage->getState(), nullptr) << "the focus stays in the grid";
    EXPECT_TRUE(storage->getPlayerSaleList().empty());
}

TEST_F(StorageTest, MoneyCardsSellTogetherAndTheFocusLeavesTheGrid) {
    setTeam({card(1, 1, 1)});
    // Three cards of the money category, one of them a stack of five, and goods 14 of another
    // category, which has to stay in the bag.
    setBag({goods(11, 3, 1, 1, 10), goods(12, 3, 2, 1, 20), goods(13, 3, 3, 5, 30), goods(14, 2, 1)});
    MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);
    chooseFilter(storage, 1);
    press(Key::Right);
    ASSERT_NE(storage->getState(), nullptr);
    server().answer(24, sold(700, {}));
    // Only card 12 is named here, yet the request below must hold all three. Card 13 appears once
    // despite its quantity of 5.
    storage->chushougoods(12);
    settle();
    wait(0.5);
    ts::sellGoodsPlayers::Request request;
    ASSERT_EQ(server().sent(24).size(), 1u);
    ASSERT_TRUE(server().sent(24)[0].decode(request));
    EXPECT_EQ(request.Goods2Sell, (std::vector<int32_t>{11, 12, 13})) << "every money card, once each";
    EXPECT_EQ(store().getBag().count(13), 0u) << "the whole stack goes";
    EXPECT_EQ(store().getBag().count(14), 1u);
    EXPECT_TRUE(storage->builtCards(1).empty());
    // Compare the sale of a single player card, after which the focus stays in the grid.
    EXPECT_EQ(storage->getState(), nullptr) << "after several cards the focus goes back to the buttons";
    EXPECT_TRUE(shown("empty"));
    EXPECT_EQ(user().SoftMoney, 700);
}

TEST_F(StorageTest, AFailedGoodsSaleDoesNotRideAlongWithTheNextPlayerSale) {
    setTeam({card(1, 1, 1), card(2, 1, 2)});
    setBag({goods(14, 2, 1)});
    MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);
    // A negative result: the storage must show the dialog and keep the goods.
    server().answer(24, sold(0, {}, -4));
    storage->chushougoods(14);
    settle();
    ASSERT_NE(dialog(), nullptr);
    // Closes the dialog, so that the second sale starts from the storage itself.
    press(Key::Enter);
    EXPECT_EQ(store().getBag().count(14), 1u) << "nothing is taken on a refusal";
    server().answer(24, sold(100, {1}));
    storage->chushouplayercard(1);
    settle();
    ASSERT_EQ(server().sent(24).size(), 2u);
    ts::sellGoodsPlayers::Request second;
    ASSERT_TRUE(server().sent(24)[1].decode(second));
    // The id of the refused sale must have been dropped; if it stayed in the list, goods 14 would
    // be sold together with player 1.
    EXPECT_TRUE(second.Goods2Sell.empty());
    EXPECT_EQ(second.Players2Sell, std::vector<int32_t>{1});
}

TEST_F(StorageTest, AnItemIsUsedAtOnceOrThroughThePickerAsFarAsTheBagAllows) {
    setTeam({});
    clubsim::structs::Goods item = goods(40, 7, 1, 5);
    item.__set_Package(2);
    // With size 0 the item itself takes no room, so the free places equal the bag size set in each
    // round.
    item.__set_Size(0);
    struct Case {
        const char* what;
        int bagSize;  // the bag holds 0 in use (no cards, the item has no size)
        int package;
        int pickerMax;  // 0: used at once, -1: refused
    };
    // The limits fit free places divided by package, in whole numbers: 3 / 2 is 1, so no question
    // is needed; 4 / 2 is 2, so the picker opens; 1 / 2 is 0, so the use is refused. Package 0
    // needs no room, and the quantity of 5 is the limit.
    const Case cases[] = {
        {"3 free places: one unit at once", 3, 2, 0},
        {"4 free places: the picker offers 1 to 2", 4, 2, 2},
        {"package 0: the whole quantity", 0, 0, 5},
        {"no room: text 424", 1, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        item.__set_Package(int8_t(c.package));
        // Puts the quantity back to 5, since a successful round takes one unit away.
        setBag({item});
        user().__set_BagSize(int16_t(c.bagSize));
        MenuStorage* storage = openStorage();
        ASSERT_NE(storage, nullptr);
        chooseFilter(storage, 4);
        // The counts below are per round, so the calls of the rounds before are dropped.
        server().forgetSent();
        ts::useCommodity::Response reward;
        reward.Rewards.__set_SoftMoney(9);
        // No answer is queued for the refused round, as none should be fetched there; it would be
        // left over otherwise.
        if (c.pickerMax >= 0) server().answer(156, reward);
        press({Key::Right, Key::Enter});
        if (c.pickerMax > 0) {
            auto* picker = dynamic_cast<tq::MenuNumberSelector*>(top());
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->getMinNumber(), 1);
            EXPECT_EQ(picker->getMaxNumber(), c.pickerMax);
            EXPECT_EQ(server().count(156), 0u);
            // Confirmed without touching the number, so the expected useCount of 1 also shows
            // where the picker starts.
            tap("btnok");
        }
        settle();
        if (c.pickerMax < 0) {
            EXPECT_EQ(server().count(156), 0u);
            EXPECT_EQ(riseUpText(storage), text(424));
            press(Key::Back);
            ASSERT_EQ(top(), hub);
            continue;
        }
        ASSERT_EQ(server().count(156), 1u);
        ts::useCommodity::Request request;
        ASSERT_TRUE(server().sent(156)[0].decode(request));
        EXPECT_EQ(request.GoodsId, 40);
        EXPECT_EQ(request.useCount, 1);
        EXPECT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the reward popup";
        // One unit of five is used, whichever way the use was started.
        EXPECT_EQ(store().getBag().at(40).Quantity, 4);
        wait(3.0);  // the popup deals the reward before it closes
        press(Key::Back);
        untilRunning(storage);
        EXPECT_EQ(top(), storage);
        EXPECT_EQ(textOf("num", cardOf(storage, 4, 40)), "4");
        press(Key::Back);
        ASSERT_EQ(top(), hub);
    }
}

TEST_F(StorageTest, UsingTheLastUnitTakesTheRowAwayAndTheOthersSlideUp) {
    setTeam({});
    // Four rows, so that three remain after the use: still more than two, and the list must shrink
    // but not fall back to 490.
    setBag({goods(41, 7, 1, 1), goods(42, 7, 1, 1), goods(43, 7, 1, 1), goods(44, 7, 1, 1)});
    MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);
    chooseFilter(storage, 4);
    server().answer(156, ts::useCommodity::Response());
    press({Key::Right, Key::Enter});
    settle();
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    press(Key::Back);
    untilRunning(storage);
    wait(0.5);
    EXPECT_EQ(store().getBag().count(41), 0u);
    EXPECT_EQ(idsOf(storage->builtCards(4)), (std::vector<int>{42, 43, 44}));
    // 220 * (3 + 1), the same height as a list opened with three items. Its rows then sit at 660,
    // 440 and 220.
    EXPECT_EQ(storage->getGrid(4)->getInnerContainerSize().height, 880.0f);
    EXPECT_EQ(storage->builtCards(4)[0]->getPosition(), engine::Vec2(0, 660));
    EXPECT_EQ(storage->builtCards(4)[2]->getPosition(), engine::Vec2(0, 220));
}

TEST_F(StorageTest, TheGoodsDetailSellsThroughTheStorageAndThePlayerDetailOpensInStorageMode) {
    setTeam({card(1, 1, 1)});
    setBag({goods(11, 3, 1, 1, 10), goods(12, 3, 2, 1, 20), goods(14, 2, 1, 1, 35)});
    MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);

    // A player card opens the detail (the squad's, through the table) in storage mode.
    press({Key::Right, Key::Enter});
    ASSERT_TRUE(topIs(tq::ScreenType::MenuPlayerDetail));
    EXPECT_EQ(store().getCurPlayer().PlayerId, 1);
    auto* detail = dynamic_cast<tq::MenuPlayerDetail*>(top());
    ASSERT_NE(detail, nullptr);
    // Expects open mode 2, the one this test takes as storage mode.
    EXPECT_EQ(detail->getOpenMode(), 2);
    press(Key::Back);
    untilRunning(storage);

    // A sponsor card: the goods detail tells the sum of every sponsor card and sells them all.
    chooseFilter(storage, 1);
    press({Key::Right, Key::Enter});
    ASSERT_NE(dynamic_cast<tq::MenuGoodsDetail*>(top()), nullptr);
    EXPECT_EQ(top()->getParentScene(), storage);
    press(Key::Enter);  // the sell button
    ASSERT_NE(messageBox(), nullptr);
    // 10 for card 11 plus 20 for card 12. The 35 of goods 14 is left out, as it is not a sponsor
    // card.
    EXPECT_EQ(textOf("msg", top()), "Selling the cards earns you 30 coins!");
    server().answer(24, sold(1230, {}));
    press({Key::Right, Key::Enter});  // the question starts on Back: Right onto yes
    settle();
    untilRunning(storage);
    ts::sellGoodsPlayers::Request request;
    ASSERT_EQ(server().sent(24).size(), 1u);
    ASSERT_TRUE(server().sent(24)[0].decode(request));
    EXPECT_EQ(request.Goods2Sell, (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(user().SoftMoney, 1230);
    EXPECT_TRUE(seenTextContaining("1230")) << "the coin bar shows the server's total";
    EXPECT_EQ(store().getBag().count(14), 1u);
}

TEST_F(StorageTest, ComingBackFromADetailRedrawsTheBadgesOfTheBuiltCards) {
    setTeam({card(1, 1, 1), card(2, 1, 2)});
    MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);
    EXPECT_FALSE(shown("locked", cardOf(storage, 0, 2)));
    // Both cards have rank 1, so card 2 with the higher level is first in the grid and is the one
    // opened.
    press({Key::Right, Key::Enter});
    ASSERT_TRUE(topIs(tq::ScreenType::MenuPlayerDetail));
    // The detail locks the card it shows.
    store().getPlayerStates()[2] = 0x20;
    // The cards were built before the state changed, so the storage has to read the states again
    // on its return for the badge to appear.
    press(Key::Back);
    untilRunning(storage);
    frame();
    EXPECT_TRUE(shown("locked", cardOf(storage, 0, 2)));
}

TEST_F(StorageTest, TheRemoteWalksTheButtonsAndGoesIntoAndOutOfTheGrid) {
    // Eight cards make a full row, 1 to 6, and a short one with 7 and 8, so that moving down from
    // the second column has a target.
    plainTeam(8);
    MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);
    // Each key is paired with the name that must have the focus after it: Up from "playerCard"
    // reaches "btncangku", the first Down goes back, and so on.
    testsupport::expectFocusOrder([this](Key k) { press(k); }, [this] { return focusName(); },
                                  {Key::Up, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down,
                                   Key::Right, Key::Left, Key::Down},
                                  {"btncangku", "playerCard", "moneyCard", "girlCard", "suitCard", "items",
                                   "btnSwitchInfo", "btnFormation", "btnSwitchInfo", "btnFormation"});
    // Into the shown grid from a filter button, along its first row and down, and out again.
    storage->setkeybyname("playerCard");
    frame();
    press(Key::Right);
    // getState gives the grid's own focus object while the grid has the keys, and null while the
    // buttons have them.
    ASSERT_EQ(storage->getState(), &storage->getGridFocus(0));
    EXPECT_EQ(focusedNode(), tq::seek<engine::ui::Button>(cardOf(storage, 0, 1), "btnCardPlayer"));
    // Right goes to card 2, and Down to the card below it in the second column, card 8.
    press({Key::Right, Key::Down});
    EXPECT_EQ(focusedNode(), tq::seek<engine::ui::Button>(cardOf(storage, 0, 8), "btnCardPlayer"));
    press(Key::Down);  // nowhere further down: the keys go back to the buttons
    EXPECT_EQ(storage->getState(), nullptr);
    EXPECT_EQ(focusName(), "playerCard");
    press(Key::Right);
    EXPECT_EQ(focusedNode(), tq::seek<engine::ui::Button>(cardOf(storage, 0, 8), "btnCardPlayer"))
        << "the grid's focus is where it was left";
    // Up from card 8 to card 2, Left to card 1, and the second Left has no column to go to.
    press({Key::Up, Key::Left, Key::Left});
    EXPECT_EQ(storage->getState(), nullptr) << "left from the first column leaves the grid";
    press(Key::Back);
    EXPECT_EQ(top(), hub) << "back leaves";
}

TEST_F(StorageTest, TheStoragePicture) {
    std::vector<clubsim::structs::Player> players;
    for (int id = 1; id <= 8; ++id) {
        // Ranks 1, 2, 3, 0 repeated and levels 6 to 13, so the picture shows a mix of ranks and
        // levels.
        clubsim::structs::Player p = card(id, id % 4, 5 + id);
        p.__set_Profile("player_0" + std::to_string(10 + id) + ".png");
        players.push_back(p);
    }
    setTeam(players);
    // Three cards with different states, so that the picture includes badges.
    MenuStorage* storage = openStorage(states({{1, 1}, {2, 0x10}, {3, 0x20}}));
    ASSERT_NE(storage, nullptr);
    press(Key::Right);
    frame();
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("cards_storage");
    // The bag is filled while the storage is open; choosing the item filter afterwards is what
    // brings the new goods on the screen.
    setBag({goods(51, 7, 1, 3), goods(52, 7, 1, 1)});
    chooseFilter(storage, 4);
    picture("cards_storage_items");
}

}  // namespace
