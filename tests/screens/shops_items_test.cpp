// The item shop against the stand-in game server's world: its rows built as they scroll into
// view, the count picked within what the diamonds pay for, the confirmation, the purchase with
// the server's balance and the goods in the bag, and the purchases that send nothing.
#include <gtest/gtest.h>

#include "buyCommodity_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/shops/MenuShopCommodity.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/ScreenLists.h"
#include "ui/ConfirmDialog.h"
#include "ui/MenuFragResult.h"
#include "ui/MenuNumberSelector.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using tq::ScreenType;

// The world's catalogue (tools/gameserver/world/config.json): energy drink 5002 for 20, coin
// pouch 5005 for 5, training shirt 5001 for 10, home kit 5004 for 40, sponsor card 5003 for 120.
// A new club holds 300 diamonds.
constexpr int kStartDiamonds = 300;

class ItemShopTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(createClub("item-buyer")));
    }

    tq::MenuShopCommodity* openShop() {
        EXPECT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuShopCommodity));
        untilRunning(top());
        frame();
        return dynamic_cast<tq::MenuShopCommodity*>(top());
    }

    engine::ui::ScrollView* list() { return dynamic_cast<engine::ui::ScrollView*>(find("goodsList")); }

    std::vector<engine::Node*> rows() {
        return testsupport::rowsOf(list(), tq::MenuShopCommodity::kRowLayout);
    }

    engine::Node* rowAt(float x) {
        for (engine::Node* row : rows())
            if (row->getPositionX() == x) return row;
        return nullptr;
    }

    // The buy button of the catalogue's row, pressed with the remote.
    void pressBuy(int index) {
        for (int i = 0; i < index; ++i) press(Key::Right);
        ASSERT_EQ(focusedNode(), find("btnBuy", rowAt(270.0f * float(index))));
        press(Key::Enter);
    }

    // The reward popup closed the way the player closes it, once its cards are dealt.
    void closeRewards() {
        auto* popup = dynamic_cast<tq::MenuFragResult*>(top());
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(stepUntil([&] { return popup->isCardsAnimDone(); }));
        press(Key::Back);
        untilRunning(top());
    }

    int goodsInServerBag(int32_t id) {
        ts::getUserGameData::Request request;
        request.__set_UserId(user().Id);
        int count = 0;
        for (const auto& goods : serve<1>(request).UserBag)
            if (goods.second.Id == id) count += goods.second.Quantity;
        return count;
    }
};

TEST_F(ItemShopTest, RowsAreBuiltAsTheyComeIntoViewAndFourKeepTheListsSize) {
    const auto catalogue = store().getGlobalVals().CommodityListDef;
    ASSERT_EQ(catalogue.size(), 5u);
    {
        tq::MenuShopCommodity* shop = openShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(seenText(std::to_string(kStartDiamonds)));
        EXPECT_FLOAT_EQ(list()->getInnerContainerSize().width, 1620);
        EXPECT_FLOAT_EQ(list()->getInnerContainerSize().height, 410);
        for (float x : {0.0f, 270.0f, 540.0f, 810.0f}) EXPECT_NE(rowAt(x), nullptr) << x;
        EXPECT_EQ(rowAt(1080), nullptr) << "the fifth row waits for the list to move";
        EXPECT_EQ(textOf("name", rowAt(0)), "Energy drink");
        EXPECT_EQ(textOf("desc", rowAt(0)), "Gives 30 energy.");
        EXPECT_EQ(textOf("price", rowAt(270)), "5");
        EXPECT_FALSE(shown("image", rowAt(0)));
        EXPECT_TRUE(seenText("Coin pouch"));
        // The list follows the focus: one row to the right moves it less than the 130 that
        // bring the fifth row within one pitch of the view, two rows move it further.
        press(Key::Right);
        EXPECT_GT(list()->getInnerContainerPosition().x, -130);
        EXPECT_EQ(rowAt(1080), nullptr);
        press(Key::Right);
        EXPECT_LE(list()->getInnerContainerPosition().x, -130);
        ASSERT_NE(rowAt(1080), nullptr);
        EXPECT_EQ(textOf("name", rowAt(1080)), "Sponsor card");
        EXPECT_EQ(rows().size(), 5u) << "each row built once";
        press(Key::Back);
        EXPECT_NE(top(), shop);
    }
    auto four = catalogue;
    four.pop_back();
    store().getGlobalVals().__set_CommodityListDef(four);
    openShop();
    EXPECT_FLOAT_EQ(list()->getInnerContainerSize().width, 950) << "four rows keep the layout's size";
    EXPECT_EQ(rows().size(), 4u);
}

TEST_F(ItemShopTest, APickedCountIsConfirmedBoughtAndShownWithTheServersBalance) {
    const int drinksBefore = goodsInServerBag(5002);
    tq::MenuShopCommodity* shop = openShop();
    ASSERT_NE(shop, nullptr);
    pressBuy(0);
    auto* picker = dynamic_cast<tq::MenuNumberSelector*>(top());
    ASSERT_NE(picker, nullptr) << "300 diamonds pay for 15 drinks: the picker offers them";
    EXPECT_EQ(picker->getMinNumber(), 1);
    EXPECT_EQ(picker->getMaxNumber(), 15);
    tap("onInc");
    tap("onInc");
    tap("btnok");
    frame();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_TRUE(seenText("Buy 3 x Energy drink for 60 Diamonds?"));
    EXPECT_EQ(server().count(157), 0u) << "nothing leaves before Yes";
    world_->holdNext(157);
    press({Key::Right, Key::Enter});  // the question starts on Back: Right onto Yes
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(shop->isPending());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    const auto sent = server().sent(157);
    ASSERT_EQ(sent.size(), 1u);
    ts::buyCommodity::Request request;
    ASSERT_TRUE(sent[0].decode(request));
    EXPECT_EQ(request.CommodityId, 5002);
    EXPECT_EQ(request.buyCount, 3);
    EXPECT_EQ(shop->getChosenCommodityId(), 5002);
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the goods in the reward popup";
    EXPECT_EQ(user().HardMoney, kStartDiamonds - 60);
    EXPECT_EQ(goodsInServerBag(5002), drinksBefore + 3);
    closeRewards();
    ASSERT_EQ(top(), shop);
    frame();
    EXPECT_TRUE(seenText(std::to_string(kStartDiamonds - 60))) << "the balance follows the server";
}

TEST_F(ItemShopTest, TheCountOffersWhatTheDiamondsPayForAndShortfallsSendNothing) {
    const struct {
        const char* what;
        int diamonds;
        int price;        // of the energy drink
        int pickerMost;   // 0: no picker
        bool confirmBox;  // the yes/no box for one unit
        bool shortfall;   // the confirm dialog of the missing diamonds
    } cases[] = {
        {"one unit exactly", 20, 20, 0, true, false},
        {"two and a half units", 50, 20, 2, false, false},
        {"short of one unit", 19, 20, 0, false, true},
        {"free goods are not for sale", 300, 0, 0, false, false},
    };
    auto catalogue = store().getGlobalVals().CommodityListDef;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user().__set_HardMoney(c.diamonds);
        catalogue[0].__set_MoneyValue(c.price);
        store().getGlobalVals().__set_CommodityListDef(catalogue);
        tq::MenuShopCommodity* shop = openShop();
        ASSERT_NE(shop, nullptr);
        pressBuy(0);
        auto* picker = dynamic_cast<tq::MenuNumberSelector*>(top());
        EXPECT_EQ(picker ? picker->getMaxNumber() : 0, c.pickerMost);
        EXPECT_EQ(messageBox() != nullptr, c.confirmBox);
        if (c.confirmBox) EXPECT_TRUE(seenText("Buy 1 x Energy drink for 20 Diamonds?"));
        EXPECT_EQ(dialog() != nullptr, c.shortfall);
        if (c.shortfall) EXPECT_EQ(dialogMessage(), text(163));
        if (c.price == 0) EXPECT_TRUE(logged("cannot be bought"));
        EXPECT_EQ(server().count(157), 0u);
        while (top() != shop) press(Key::Back);
        press(Key::Back);
        EXPECT_NE(top(), shop);
    }
}

TEST_F(ItemShopTest, NoSendsNothingAndARefusedPurchaseChangesNothing) {
    tq::MenuShopCommodity* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // No in the confirmation: the box closes, nothing leaves.
    tq::MenuShopCommodity::s_crtParentBufferUser = nullptr;
    shop->getIntTable()["index"] = 0;
    shop->onBuyConfirm(0);
    EXPECT_EQ(messageBox(), nullptr) << "a count of 0 confirms nothing";
    shop->onBuyConfirm(2);
    frame();
    ASSERT_NE(messageBox(), nullptr);
    press(Key::Back);
    EXPECT_EQ(top(), shop);
    EXPECT_EQ(server().count(157), 0u);
    // A balance the server no longer has: the server refuses, the failure dialog tells why.
    const int cardsBefore = goodsInServerBag(5003);
    user().__set_HardMoney(5000);
    pressBuy(4);
    auto* picker = dynamic_cast<tq::MenuNumberSelector*>(top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getMaxNumber(), 41);
    tap("onInc");
    tap("onInc");
    tap("btnok");
    frame();
    ASSERT_TRUE(seenText("Buy 3 x Sponsor card for 360 Diamonds?"));
    press({Key::Right, Key::Enter});
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "Not enough diamonds.");
    EXPECT_EQ(user().HardMoney, 5000) << "nothing changes locally";
    EXPECT_EQ(goodsInServerBag(5003), cardsBefore);
    EXPECT_FALSE(shop->isPending()) << "the next purchase may leave";
}

}  // namespace
