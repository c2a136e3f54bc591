// The points and coupon shops against the stand-in game server's world: the entry's balances and
// list calls, the pages of eight offers, the offers without a player, the coupon cells by what an
// offer holds, the player lookup and the confirm popup, and the coupon offers bought from the
// grid after Yes (No sends nothing).
#include <gtest/gtest.h>

#include "buyJifenShopItem_types.h"
#include "buyLiQuanShopItem_types.h"
#include "getAchievementParams_types.h"
#include "getPlayer_types.h"
#include "inputCDKey_types.h"
#include "jifenShop_types.h"
#include "liQuanShop_types.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayoutRecord.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/MenuJiFenRuKou.h"
#include "screens/shops/MenuJiFenShangCheng.h"
#include "screens/shops/MenuJiFenShangChengTip.h"
#include "screens/shops/MenuLiQuanShangCheng.h"
#include "screens/shops/MenuLiQuanShangChengTip.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using tq::ScreenType;

// The world's offers (tools/gameserver/world/answers/jifenShop.json and liQuanShop.json): points
// 1 Ruben Ashe for 100, 2 Elias Voss for 150, 3 five crystals for 50 (no player), 4 Luca Brisk
// for 300; coupons 1 Sami Hart for 80 (id 201), 2 two energy drinks for 20 (202), 3 three
// crystals and 500 coins for 30 (203), 4 a striker fragment for 40 (204). The gift code
// "SHOPPER" brings 300 points and 200 coupons.
constexpr int kPoints = 300;
// The gift code is the only source of these balances: SetUp asserts that the points and coupons
// equal them exactly, so a later expectation is the constant minus what was spent, such as 200 -
// 20 = 180 coupons.
constexpr int kCoupons = 200;

// One id fills both UniqueID and PlayerId, which is enough for a cell to count its offer as
// holding a player. The other fields keep their defaults.
clubsim::structs::structPlayerBrief brief(int id, const std::string& name) {
    clubsim::structs::structPlayerBrief player;
    player.__set_UniqueID(id);
    player.__set_PlayerId(id);
    player.__set_Name(name);
    return player;
}

// Each test starts with a new club, logged in, that has used the gift code, so it can afford a few
// offers but not the whole shop. Tests that need other lists replace the server's answer before
// the entry's button is pressed.
class PointsShopTest : public storytest::StandInStoryTest {
protected:
    // The order matters. The code needs the logged-in club's id, and redeeming it goes straight to
    // the server, so the client's store learns of the new balances only from loadUserGameData
    // afterwards. The two balance checks at the end make a changed gift fail here rather than in
    // the middle of a purchase.
    void SetUp() override {
        StandInStoryTest::SetUp();
        // A failed ASSERT inside a helper leaves only that helper. The wrapper makes it end SetUp
        // as well, so that nothing below runs without a club.
        ASSERT_NO_FATAL_FAILURE(logInClub(createClub("points-buyer")));
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        ts::inputCDKey::Request code;
        code.__set_UserId(user().Id);
        code.__set_CDKey("SHOPPER");
        ASSERT_EQ(serve<152>(code).Result, 0);
        loadUserGameData();
        ASSERT_EQ(user().Jifen, kPoints);
        ASSERT_EQ(user().LiQuan, kCoupons);
    }

    // Returns null when the scene on top is of another type, so callers check the result before
    // they use it. EXPECT is used because gtest's ASSERT macros need a function that returns void.
    tq::MenuJiFenRuKou* openEntry() {
        EXPECT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuJiFenRuKou));
        untilRunning(top());
        frame();
        return dynamic_cast<tq::MenuJiFenRuKou*>(top());
    }

    // The entry's button pressed with the remote, the list answered, the shop running.
    template <class Shop>
    Shop* openShop(bool coupons) {
        tq::MenuJiFenRuKou* entry = openEntry();
        if (!entry) return nullptr;
        // The entry opens with the focus on the points button, and one step to the right reaches
        // the coupons. Enter alone therefore opens the points shop.
        if (coupons) press(Key::Right);
        press(Key::Enter);
        settle();
        // The shop is pushed only after the list has been answered, so top() must be read again
        // here; before settle() it is still the entry.
        untilRunning(top());
        frame();
        return dynamic_cast<Shop*>(top());
    }

    // Holds the cells of the page on show, not of the whole shop, and is empty when there is no
    // grid. The pointers are worth keeping only until the page changes, so tests call this again
    // after turning a page.
    std::vector<engine::Node*> cells() {
        std::vector<engine::Node*> found;
        if (engine::Node* grid = find("grid"))
            for (engine::Node* cell : grid->getChildren()) found.push_back(cell);
        return found;
    }

    // A cell's tag is the offer's key in the answered map, not its UniqueID: the energy drinks are
    // found with 2, although the offer's id is 202. The result is null for an offer that the
    // current page does not show.
    engine::Node* cellOf(int key) {
        for (engine::Node* cell : cells())
            if (cell->getTag() == key) return cell;
        return nullptr;
    }

    // The reward popup closed the way the player closes it, once its cards are dealt.
    void closeRewards() {
        // The popup must already be on top, so this is called after the purchase has settled. A
        // failure here ends the helper but not the test, whose next check of top() then fails too.
        auto* popup = dynamic_cast<tq::MenuFragResult*>(top());
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(stepUntil([&] { return popup->isCardsAnimDone(); }));
        press(Key::Back);
        untilRunning(top());
    }

    // Asks the server again and leaves the store as it is. Tests compare the answer with user(),
    // the client's copy, to show that both sides charged the same amount.
    clubsim::structs::Userbase serverUser() {
        ts::getUserGameData::Request request;
        request.__set_UserId(user().Id);
        return serve<1>(request).UserBaseInfo;
    }
};

TEST_F(PointsShopTest, TheEntryShowsBothBalancesAndEachButtonOpensItsShop) {
    tq::MenuJiFenRuKou* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(seenText("300"));
    EXPECT_TRUE(seenText("200"));
    ASSERT_EQ(focusedNode(), find("jifenbtn"));
    // Holding the answer back leaves the list call open, so that the second Enter surely falls
    // into the wait. With an immediate answer the press could land in the opened shop instead.
    world_->holdNext(190);
    press(Key::Enter);
    EXPECT_TRUE(loadingShown());
    // The request has to have reached the server before the second press; otherwise a count of 1
    // at the end could not tell a blocked press from a late one.
    ASSERT_TRUE(untilHeld(1));
    press(Key::Enter);
    server().http().releaseAll();
    settle();
    untilRunning(top());
    EXPECT_EQ(server().count(190), 1u) << "a second press waits for the list";
    auto* points = dynamic_cast<tq::MenuJiFenShangCheng*>(top());
    ASSERT_NE(points, nullptr);
    // The map keeps all four answered offers, including the crystals that get no cell. Its size
    // and the number of cells therefore differ by one here.
    EXPECT_EQ(points->getItemMap().size(), 4u);
    frame();
    EXPECT_TRUE(seenText("1/1"));
    EXPECT_EQ(cells().size(), 3u) << "the crystals have no player and no cell";
    EXPECT_TRUE(seenText("Ruben Ashe"));
    EXPECT_TRUE(seenText("100 points"));
    press(Key::Back);
    // Back uncovers the same entry object and does not build a new one. Its focus is still on the
    // points button, which is why one Right is enough to reach the coupons next.
    ASSERT_EQ(top(), entry);
    press(Key::Right);
    press(Key::Enter);
    settle();
    untilRunning(top());
    auto* coupons = dynamic_cast<tq::MenuLiQuanShangCheng*>(top());
    ASSERT_NE(coupons, nullptr);
    frame();
    EXPECT_EQ(cells().size(), 4u) << "every coupon offer has a cell";
    EXPECT_TRUE(seenText("80 coupons"));
    EXPECT_TRUE(seenText("200")) << "the coupons";
}

// The result is read as a number with a flag in it. 0 opens the shop, and 0x40 opens it after one
// achievement call. 0x42 makes that call too, but the bit left over, 0x02, keeps the shop shut
// without a dialog. The refusal -5 also has bit 0x40 set when seen as a byte (0xFB), yet it must
// show the message and make no achievement call.
TEST_F(PointsShopTest, TheListsResultDecidesWhetherTheShopOpens) {
    const struct {
        const char* what;
        int result;
        bool opens;
        bool achievement;
        bool dialog;
    } cases[] = {
        {"success", 0, true, false, false},
        {"success after the achievement check", 0x40, true, true, false},
        {"the achievement bit and another flag", 0x42, false, true, false},
        {"refused", -5, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts add up over the whole test, so they are cleared for each case. Without this
        // the achievement call of the second case would still be counted in the refused one.
        server().forgetSent();
        tq::MenuJiFenRuKou* entry = openEntry();
        ASSERT_NE(entry, nullptr);
        ts::jifenShop::Response answer;
        answer.__set_Result(int8_t(c.result));
        // The message is sent in all the cases, so a dialog can come only from the way the result
        // is read, not from the text being there.
        answer.__set_Message("The shop is closed");
        // The answer carries no offers. The cases that open the shop thus also show what an empty
        // list looks like.
        server().answer(190, answer);
        server().answer(84, ts::getAchievementParams::Response());
        press(Key::Enter);
        settle();
        untilRunning(top());
        EXPECT_EQ(dynamic_cast<tq::MenuJiFenShangCheng*>(top()) != nullptr, c.opens);
        EXPECT_EQ(server().count(84), c.achievement ? 1u : 0u);
        EXPECT_EQ(dialog() != nullptr, c.dialog);
        if (c.opens) {
            frame();
            EXPECT_TRUE(seenText("1/1")) << "no offers: one empty page";
            EXPECT_EQ(cells().size(), 0u);
            EXPECT_FALSE(shown("shangye"));
            EXPECT_FALSE(shown("xiaye"));
        }
        while (top() != entry) press(Key::Back);
        // The loop above stops at the entry, and this press closes the entry too, so that the next
        // case starts with a new one.
        press(Key::Back);
        EXPECT_NE(top(), entry);
    }
}

// A page is a window of eight places, and the page count comes from the number of offers answered,
// whether or not they hold a player: 0 and 8 offers give one page, 9 give two. The last case has
// only eight offers to show and still has a second page.
TEST_F(PointsShopTest, EightOffersFillAPageAndANinthStandsAloneOnTheNext) {
    const struct {
        int offers;
        int withoutPlayer;  // the key of an offer without a player, 0 none
        int pages;
        std::vector<int> firstPage;  // keys in page order
        std::vector<int> secondPage;
    } cases[] = {
        // No offers: one empty page, no page buttons.
        {0, 0, 1, {}, {}},
        {8, 0, 1, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {9, 0, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {9}},
        // Inside the window the fourth gives its place to the next offer; it still counts.
        // Outside the window it still moves the counter: the ninth comes again on page 2.
        {9, 4, 2, {1, 2, 3, 5, 6, 7, 8, 9}, {9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offers) + " offers without " + std::to_string(c.withoutPlayer));
        ts::jifenShop::Response answer;
        for (int key = 1; key <= c.offers; ++key) {
            clubsim::structs::structjifenShopItem offer;
            // The id is kept apart from the key (key 3 has id 103), so a cell tagged with the
            // wrong one of the two would not be found by cellOf.
            offer.__set_UniqueID(100 + key);
            offer.__set_Price(10 * key);
            if (key != c.withoutPlayer)
                offer.Content.__set_Players({brief(key, "Player " + std::to_string(key))});
            answer.Items[key] = offer;
        }
        // Writing into the map directly does not raise its __isset flag, as __set_Items would.
        // Thrift leaves out an optional field whose flag is down, so the flag is raised by hand.
        answer.__isset.Items = true;
        server().answer(190, answer);
        auto* shop = openShop<tq::MenuJiFenShangCheng>(false);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getPageCount(), c.pages);
        EXPECT_TRUE(seenText("1/" + std::to_string(c.pages)));
        // Four columns 280 apart, in two rows at heights 240 and -10. The place follows the
        // position on the page and not the key: with the fourth offer left out, key 5 has index 3
        // and stands at x 840 in the first row, and key 9 has index 7 and ends the second row.
        const float xs[] = {0, 280, 560, 840};
        ASSERT_EQ(cells().size(), c.firstPage.size());
        for (size_t i = 0; i < c.firstPage.size(); ++i) {
            engine::Node* cell = cellOf(c.firstPage[i]);
            ASSERT_NE(cell, nullptr) << c.firstPage[i];
            EXPECT_FLOAT_EQ(cell->getPositionX(), xs[i % 4]);
            EXPECT_FLOAT_EQ(cell->getPositionY(), i < 4 ? 240 : -10);
            EXPECT_TRUE(seen(find("name", cell)));
        }
        EXPECT_FALSE(shown("shangye"));
        EXPECT_EQ(shown("xiaye"), c.pages > 1);
        // The focus on the first visible control: the next page's button, else the first cell.
        if (!c.firstPage.empty())
            EXPECT_EQ(focusedNode(), c.pages > 1 ? find("xiaye") : find("btnBuy", cellOf(c.firstPage[0])));
        if (c.pages > 1) {
            // No arrow key is needed: with a second page the focus starts on the next page's
            // button, so Enter turns the page at once.
            press(Key::Enter);
            frame();
            EXPECT_TRUE(seenText("2/2"));
            ASSERT_EQ(cells().size(), c.secondPage.size());
            if (!c.secondPage.empty()) {
                // The second page starts again at the top left place, whatever the first page
                // showed.
                EXPECT_FLOAT_EQ(cellOf(c.secondPage[0])->getPositionX(), 0);
                EXPECT_FLOAT_EQ(cellOf(c.secondPage[0])->getPositionY(), 240);
            }
            EXPECT_TRUE(shown("shangye"));
            EXPECT_FALSE(shown("xiaye"));
            EXPECT_EQ(focusedNode(), find("shangye")) << "the first visible control";
            // The focus has moved to the previous page's button, the only page button left, so the
            // same key now leads back.
            press(Key::Enter);
            frame();
            EXPECT_TRUE(seenText("1/2"));
            EXPECT_EQ(cells().size(), c.firstPage.size()) << "the same cells again";
        }
        while (top() != base()) press(Key::Back);
    }
}

// Seven offers whose players have names of a megabyte each: every label lays out at most its cap
// of letters, and each card's name stays inside its card, cut at its box with an ellipsis.
TEST_F(PointsShopTest, MegabyteNamesStayInsideTheirCardsAndCostNoMoreThanTheCap) {
    // Seven offers fit on one page, so all the long names are laid out at once. Each is 1 << 20 =
    // 1,048,576 copies of one letter, from 'b' for key 1 to 'h' for key 7, with no space at which
    // a line could be broken.
    ts::jifenShop::Response answer;
    for (int key = 1; key <= 7; ++key) {
        clubsim::structs::structjifenShopItem offer;
        offer.__set_UniqueID(100 + key);
        offer.__set_Price(10 * key);
        offer.Content.__set_Players({brief(key, std::string(1 << 20, char('a' + key)))});
        answer.Items[key] = offer;
    }
    answer.__isset.Items = true;
    server().answer(190, answer);
    auto* shop = openShop<tq::MenuJiFenShangCheng>(false);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(cells().size(), 7u);
    // The list is also the queue of the walk: children are appended while it is being read, until
    // the whole tree below the root has been visited. The loop goes by index because push_back may
    // move the vector's storage and would make iterators invalid.
    std::vector<engine::Node*> all{shop->getRootNode()};
    for (size_t i = 0; i < all.size(); ++i)
        for (engine::Node* child : all[i]->getChildren()) all.push_back(child);
    size_t labels = 0;
    for (engine::Node* node : all) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            ++labels;
            EXPECT_LE(label->getStringLength(), engine::TextLayout::kMaxCodePoints);
        }
    }
    // Guards the loop above against passing on nothing. There must be more labels than the seven
    // cells, so the cap was checked on more than one label per cell.
    EXPECT_GT(labels, 7u);
    for (engine::Node* cell : cells()) {
        // The card is the first child of the photo node. Looking for the name below it, not below
        // the cell, finds the text drawn inside the card and not the cell's own line.
        engine::Node* card = find("photo", cell)->getChildren().at(0);
        engine::Node* name = find("name", card);
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(seen(name));
        const engine::Rect shown = drawnRect(name);
        const engine::Rect frame = drawnRect(find("bg", card));
        EXPECT_GE(shown.getMinY(), frame.getMinY()) << "the name does not run out of its card";
        EXPECT_LE(shown.getMaxY(), frame.getMaxY());
        EXPECT_GE(shown.getMinX(), frame.getMinX());
        EXPECT_LE(shown.getMaxX(), frame.getMaxX());
        // The widget hands its text to an inner label, and only that label knows the layout. One
        // line that is marked as cut shows that the name was shortened, not wrapped or shrunk to
        // fit.
        const auto* label = dynamic_cast<engine::ui::Text*>(name)->getVirtualRenderer();
        EXPECT_EQ(label->getLayout().lineCount(), 1u);
        EXPECT_TRUE(label->getLayout().isCut());
    }
}

// Two ids are in play. The lookup carries the player's own id, 6, while the popup keeps 2, the
// offer's, and the price of 150. Mixing them up would show or buy the wrong thing.
TEST_F(PointsShopTest, APlayerIsLookedUpAndBoughtInItsCardForThePriceAnswered) {
    auto* shop = openShop<tq::MenuJiFenShangCheng>(false);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(focusedNode(), find("btnBuy", cellOf(1)));
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnBuy", cellOf(2)));
    world_->holdNext(192);
    press(Key::Enter);
    EXPECT_TRUE(loadingShown()) << "the lookup holds the keys";
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    untilRunning(top());
    // The request is decoded from what the server received, so these checks cover what was really
    // sent and not what the screen meant to send.
    ts::getPlayer::Request lookup;
    ASSERT_TRUE(server().sent(192).back().decode(lookup));
    EXPECT_EQ(lookup.UniqueId, 6);
    EXPECT_EQ(lookup.Rank, 1);
    EXPECT_TRUE(lookup.ClientInfo.Channel.empty());
    auto* tip = dynamic_cast<tq::MenuJiFenShangChengTip*>(top());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getMyID(), 2);
    EXPECT_EQ(tip->getNeedJifen(), 150);
    EXPECT_EQ(tip->getMyPlayer().Name, "Elias Voss");
    frame();
    EXPECT_TRUE(seen("btn_ok"));
    EXPECT_EQ(textOf("btn_ok"), "Buy");
    EXPECT_TRUE(seenText("Elias Voss"));
    EXPECT_FALSE(shown("nodeBT"));
    // Buy: the price off the points, the card in the squad and the reward popup.
    const size_t squad = store().getUserTeam().Players.size();
    ASSERT_EQ(focusedNode(), find("btn_ok"));
    press(Key::Enter);
    settle();
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    EXPECT_EQ(user().Jifen, kPoints - 150);
    // The server is asked as well: a client that lowered only its own copy would pass the line
    // above and fail here.
    EXPECT_EQ(serverUser().Jifen, kPoints - 150);
    EXPECT_EQ(store().getUserTeam().Players.size(), squad + 1);
    closeRewards();
    ASSERT_EQ(top(), tip) << "the popup stays and may buy again";
    // Now 150 points: exactly the price passes; one point less is refused here.
    user().__set_Jifen(149);
    // Only the client's copy was lowered to 149; the server still holds 150 and would sell. The
    // refusal must therefore come from the client's own check, and the count of 1 below is the
    // earlier purchase.
    press(Key::Enter);
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(seenText("Not enough points!"));
    EXPECT_EQ(server().count(191), 1u);
    while (top() != tip) press(Key::Back);
    // Puts the client's copy back to the real 150, because the shop and the entry behind the popup
    // redraw from it and are checked next.
    user().__set_Jifen(kPoints - 150);
    press(Key::Back);
    ASSERT_EQ(top(), shop);
    frame();
    EXPECT_TRUE(seenText(std::to_string(kPoints - 150))) << "the shop redraws the points";
    press(Key::Back);
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuJiFenRuKou*>(top()), nullptr);
    EXPECT_TRUE(seenText(std::to_string(kPoints - 150))) << "and so does the entry";
}

// The content is looked at in a fixed order and the first match fills the cell: a player, then
// goods by their category, then crystals before coins. An offer that holds several things
// therefore shows just one of them, as the first case does with a player and a kit.
TEST_F(PointsShopTest, ACouponCellShowsWhatItsOfferHolds) {
    clubsim::structs::structGoodsBrief fragment, commodity, kit;
    fragment.__set_Id(6001);
    fragment.__set_Name("Striker fragment");
    fragment.__set_Category(clubsim::structs::CategoryType::Piece);
    commodity.__set_Id(5002);
    commodity.__set_Name("Energy drink");
    commodity.__set_Category(clubsim::structs::CategoryType::Commodity);
    commodity.__set_Profile("commodity_001.png");
    kit.__set_Id(5004);
    kit.__set_Name("Home kit");
    kit.__set_Category(clubsim::structs::CategoryType::Uniform);
    const struct {
        const char* what;
        clubsim::structs::structRewardBrief content;
        std::string name;
        std::string count;  // "" hidden
        const char* layout;
    } cases[] = {
        {"a player and goods: the player",
         [&] {
             clubsim::structs::structRewardBrief c;
             c.__set_Players({brief(11, "Sami Hart")});
             c.__set_Goods({kit});
             return c;
         }(),
         "Sami Hart", "", "res/uis/card/CardPlayerWN.csb"},
        {"a fragment",
         [&] {
             clubsim::structs::structRewardBrief c;
             c.__set_Goods({fragment});
             return c;
         }(),
         "Striker fragment", "", tq::MenuLiQuanShangCheng::kFragmentLayout},
        {"a commodity",
         [&] {
             clubsim::structs::structRewardBrief c;
             c.__set_Goods({commodity});
             return c;
         }(),
         "Energy drink", "", tq::MenuLiQuanShangCheng::kStageRewardLayout},
        {"other goods",
         [&] {
             clubsim::structs::structRewardBrief c;
             c.__set_Goods({kit});
             return c;
         }(),
         "Home kit", "", tq::MenuLiQuanShangCheng::kGoodsLayout},
        {"crystals before coins",
         [&] {
             clubsim::structs::structRewardBrief c;
             c.__set_SoftMoney(500);
             c.__set_Crystal(3);
             return c;
         }(),
         text(17), "x3", tq::MenuLiQuanShangCheng::kStageRewardLayout},
        {"one energy shows no count",
         [&] {
             clubsim::structs::structRewardBrief c;
             c.__set_Energy(1);
             return c;
         }(),
         text(22), "", tq::MenuLiQuanShangCheng::kStageRewardLayout},
        {"nothing", clubsim::structs::structRewardBrief(), "", "",
         tq::MenuLiQuanShangCheng::kStageRewardLayout},
    };
    // The seven cases become offers 1 to 7 of one answer. They fit on a single page, so one opened
    // shop shows them all.
    ts::liQuanShop::Response answer;
    int key = 1;
    for (const auto& c : cases) {
        clubsim::structs::structliQuanShopItem offer;
        offer.__set_UniqueID(300 + key);
        offer.__set_Price(5);
        offer.__set_Content(c.content);
        answer.Items[key++] = offer;
    }
    answer.__isset.Items = true;
    server().answer(113, answer);
    auto* shop = openShop<tq::MenuLiQuanShangCheng>(true);
    ASSERT_NE(shop, nullptr);
    // Counts through the cases again in the order in which they were added, so each case meets the
    // cell of its own offer.
    key = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* cell = cellOf(key++);
        ASSERT_NE(cell, nullptr);
        // The cell's own texts, not those of the picture inside it.
        auto* name = dynamic_cast<engine::ui::Text*>(cell->getChildByName("name"));
        auto* count = dynamic_cast<engine::ui::Text*>(cell->getChildByName("count"));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(name->getString(), c.name);
        if (!c.name.empty()) EXPECT_TRUE(seen(name));
        // The count is hidden for an amount of one and for offers without an amount: three
        // crystals show "x3", while one energy shows nothing beside its name.
        EXPECT_EQ(count->isVisible(), !c.count.empty());
        if (!c.count.empty()) {
            EXPECT_EQ(count->getString(), c.count);
            EXPECT_TRUE(seen(count));
        }
        engine::Node* photo = find("photo", cell);
        ASSERT_NE(photo, nullptr);
        // Exactly one child: the chosen picture stands alone in the photo node, with no other kind
        // of picture left beneath it.
        ASSERT_EQ(photo->getChildrenCount(), 1u);
        engine::Node* picture = photo->getChildren().front();
        // The layouts differ in kind, but the picture is brought to the same 140 by 162 in all the
        // cases, so the cells line up. The origin is the layout file the node was loaded from,
        // which tells apart pictures of equal size.
        EXPECT_EQ(picture->getContentSize(), engine::Size(140, 162));
        EXPECT_EQ(engine::LayoutRecord::originOf(picture), c.layout);
    }
}

// Shows both ways to buy in this shop. Goods are bought from the grid after a question, while a
// player first opens its card. The balance runs from 200 over 180 to 100.
TEST_F(PointsShopTest, ACouponOfferWithoutAPlayerIsBoughtAfterYesAndNoSendsNothing) {
    auto* shop = openShop<tq::MenuLiQuanShangCheng>(true);
    ASSERT_NE(shop, nullptr);
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnBuy", cellOf(2)));
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_TRUE(seenText(text(1187)));
    EXPECT_TRUE(seenText("Buy Energy drink for 20 coupons?"));
    // Back is the No of the question. The shop must be on top again with its focus unmoved,
    // because the next Enter asks about the same offer.
    press(Key::Back);
    EXPECT_EQ(top(), shop);
    EXPECT_EQ(server().count(114), 0u) << "No sends nothing";
    EXPECT_EQ(user().LiQuan, kCoupons);
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    // Set before Yes is pressed, so that the purchase call is caught while it waits and the
    // loading display can be seen.
    world_->holdNext(114);
    press(Key::Enter);
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    ASSERT_EQ(server().count(114), 1u);
    ts::buyLiQuanShopItem::Request request;
    ASSERT_TRUE(server().sent(114)[0].decode(request));
    EXPECT_EQ(request.UniqueID, 202) << "the offer's own id";
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    EXPECT_EQ(user().LiQuan, kCoupons - 20);
    EXPECT_EQ(serverUser().LiQuan, kCoupons - 20);
    closeRewards();
    ASSERT_EQ(top(), shop);
    frame();
    EXPECT_TRUE(seenText(std::to_string(kCoupons - 20)));
    // A player offer goes through its card, whose id is the offer's own.
    press(Key::Left);
    ASSERT_EQ(focusedNode(), find("btnBuy", cellOf(1)));
    press(Key::Enter);
    settle();
    untilRunning(top());
    auto* tip = dynamic_cast<tq::MenuLiQuanShangChengTip*>(top());
    ASSERT_NE(tip, nullptr);
    // Unlike the cells' tags, which hold the map's key 1, the popup carries the offer's own id.
    EXPECT_EQ(tip->getMyID(), 201);
    EXPECT_EQ(tip->getNeedLiQuan(), 80);
    press(Key::Enter);
    settle();
    // Both purchases together: 20 for the drinks and 80 for the player leave 100 of the 200.
    EXPECT_EQ(user().LiQuan, kCoupons - 100);
    EXPECT_EQ(serverUser().LiQuan, kCoupons - 100);
}

}  // namespace
