// The quick buys for diamonds against the stand-in game server's world: bag slots at the price
// of the purchases made (the last price past the list), energy within the VIP level's daily
// allowance, coins at the user values' price; each charges what the server charges, and the
// shortfalls and limits send nothing.
#include <gtest/gtest.h>

#include "buySoftMoney_types.h"
#include "getUserVals_types.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/MenuAddEnergy.h"
#include "screens/shops/MenuBuyCoin.h"
#include "screens/shops/MenuStorageExpansion.h"
#include "tests/screens/StandInStory.h"
#include "ui/ConfirmDialog.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"
#include "ui/TextFormat.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using tq::ScreenType;

// The world's tables (tools/gameserver/world/config.json): bag prices 20, 40, 80 for 5 slots;
// energy prices 10, 20, 40, 80 for 60 energy; coins 10 diamonds plus 5 per exchange made for
// 1000 coins; VIP 0 allows 2 energy purchases and 3 coin exchanges a day. A new club holds 300
// diamonds.
constexpr int kStartDiamonds = 300;

// Fixture for the purchase tests. It gives a test three views of one purchase to compare: the
// client's own record through user() and store(), the texts and nodes on screen, and the server's
// record through serverUser(). The helpers open a popup and press its buttons as the remote would.
class QuickBuyTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(createClub("shop-player")));
        ts::getUserVals::Request values;
        // The user values come from a request of their own and are put into the store by hand. The
        // coin popup takes its price from them, so they must be there before a test opens it.
        values.__set_UserId(user().Id);
        store().setUserValues(serve<127>(values).UserVals);
    }

    // The user record as the server keeps it.
    clubsim::structs::Userbase serverUser() {
        // Asks the server afresh on each call, so comparing the result with user() shows whether
        // the client charged and credited the same amounts as the server.
        ts::getUserGameData::Request request;
        request.__set_UserId(user().Id);
        return serve<1>(request).UserBaseInfo;
    }

    // Gives null when the screen on top is not a T, so callers assert on the result before using
    // it. The push is checked with EXPECT because gtest's ASSERT macros can't be used in a
    // function that returns a value.
    template <class T>
    T* openPopup(ScreenType type) {
        EXPECT_TRUE(tq::ScreenCreators::shared().push(type));
        untilRunning(top());
        frame();
        return dynamic_cast<T*>(top());
    }

    // The button registered with the running screen's focus that shows the node.
    void pressFocused(const char* name) {
        // Compares the focused node with the named one before Enter goes out, so a press can't
        // land on another button unnoticed. A failed ASSERT leaves this helper alone, not the
        // calling test.
        ASSERT_EQ(focusedNode(), find(name)) << "the focus is on " << name;
        press(Key::Enter);
    }

    // A popup that spends diamonds opens with the focus on "btnBack": Right, then OK.
    void pressOkFromBack() {
        // Holds for a popup just opened. After a purchase that keeps the popup open the focus is
        // already on "btnOK", and pressFocused is the call to use.
        ASSERT_EQ(focusedNode(), find("btnBack")) << "the popup opens on its back";
        press(Key::Right);
        pressFocused("btnOK");
    }
};

TEST_F(QuickBuyTest, TheBagPriceFollowsThePurchasesMadeAndStaysAtTheLastPrice) {
    // Prices unlike the world's 20, 40, 80 show that the popup reads the stored list. Nothing is
    // bought here, so the list and the count are changed on the client alone.
    store().getGlobalVals().__set_BagIncreaseDef({10, 20, 50});
    const struct {
        int bought;
        // The purchases made are the index into the list, held at its last entry: 1 gives 20, 2
        // gives 50, and 3 and 9 lie past the three entries and still give 50.
        int price;
    } cases[] = {{0, 10}, {1, 20}, {2, 50}, {3, 50}, {9, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bought);
        user().__set_BuyBagCount(int16_t(c.bought));
        auto* popup = openPopup<tq::MenuStorageExpansion>(ScreenType::MenuStorageExpansion);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getIncBagSizePrice(), c.price);
        EXPECT_TRUE(seenText("For only " + std::to_string(c.price) + " diamonds"));
        EXPECT_TRUE(seenText("you get 5 more storage places. Expand now?"));
        // Closes this case's popup, so the next case opens a new one that reads the changed count.
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(QuickBuyTest, BagSlotsAreBoughtUntilTheLastPriceWhichIsShownAgain) {
    auto* popup = openPopup<tq::MenuStorageExpansion>(ScreenType::MenuStorageExpansion);
    ASSERT_NE(popup, nullptr);
    const int startSize = user().BagSize;
    EXPECT_TRUE(seenText(std::to_string(startSize)));
    EXPECT_TRUE(seenText(std::to_string(kStartDiamonds)));
    int spent = 0;
    // The balance goes from 300 to 280, 240 and 160.
    for (int price : {20, 40, 80}) {
        SCOPED_TRACE(price);
        // The popup stays open between purchases, so the focus starts on "btnBack" in the first
        // round alone and then remains on "btnOK".
        if (price == 20) {
            pressOkFromBack();
        } else {
            pressFocused("btnOK");
        }
        settle();
        frame();
        spent += price;
        EXPECT_EQ(top(), popup) << "the popup stays for the next purchase";
        EXPECT_EQ(user().HardMoney, kStartDiamonds - spent);
        EXPECT_TRUE(seenText(tq::textWith(442, user().BagSize))) << "the new size is told";
    }
    // Three purchases of 5 slots.
    EXPECT_EQ(user().BagSize, startSize + 15);
    EXPECT_EQ(user().BuyBagCount, 3);
    // With 3 purchases made the index is past the three prices, so 80 is offered a second time.
    EXPECT_TRUE(seenText("For only 80 diamonds")) << "past the list the last price";
    EXPECT_TRUE(seenText(std::to_string(kStartDiamonds - spent)));
    const clubsim::structs::Userbase kept = serverUser();
    EXPECT_EQ(kept.HardMoney, user().HardMoney);
    EXPECT_EQ(kept.BagSize, user().BagSize);
    EXPECT_EQ(kept.BuyBagCount, user().BuyBagCount);
    press(Key::Back);
    EXPECT_NE(top(), popup);
}

TEST_F(QuickBuyTest, ABagPurchaseWithoutItsPriceSendsNothing) {
    const struct {
        const char* what;
        std::vector<int16_t> prices;
        int diamonds;
        // 19 is one diamond short of the first price. The case without a list has 300 diamonds, so
        // the balance can't be what stops it.
        bool shortfallDialog;
    } cases[] = {{"too few diamonds", {20, 40, 80}, 19, true}, {"no price list", {}, 300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list and the balance change on the client alone, while the server still holds the
        // new club's 300 diamonds. That no request 25 goes out is therefore the client's own
        // decision.
        store().getGlobalVals().__set_BagIncreaseDef(c.prices);
        user().__set_HardMoney(c.diamonds);
        auto* popup = openPopup<tq::MenuStorageExpansion>(ScreenType::MenuStorageExpansion);
        ASSERT_NE(popup, nullptr);
        pressOkFromBack();
        settle();
        EXPECT_EQ(server().count(25), 0u);
        if (c.shortfallDialog) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), text(163));
            EXPECT_EQ(dialog()->getButtonCodes(), (std::vector<int>{0, 30}));
            // The shortfall dialog lies over the popup, so this case closes two scenes and the
            // other case one.
            QuorvelLib::Director::popScene();
            frame();
        } else {
            EXPECT_EQ(top(), popup);
        }
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(QuickBuyTest, EnergyIsBoughtWithinTheDayAllowanceThenTheVipScreenIsOffered) {
    const int startEnergy = user().Energy;
    for (int price : {10, 20}) {
        SCOPED_TRACE(price);
        // Opened anew in each round, since an energy purchase closes its popup, unlike a bag
        // purchase.
        auto* popup = openPopup<tq::MenuAddEnergy>(ScreenType::MenuAddEnergy);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(textOf("needDiamond"), std::to_string(price));
        EXPECT_TRUE(seen("needDiamond"));
        EXPECT_TRUE(seenText("60"));
        // Must come before the press: the held answer keeps the purchase pending long enough to
        // see the loading sign. It is released before settle().
        world_->holdNext(26);
        pressOkFromBack();
        EXPECT_TRUE(loadingShown()) << "the purchase waits for its answer";
        ASSERT_TRUE(untilHeld(1));
        server().http().releaseAll();
        settle();
        frame();
        EXPECT_NE(top(), popup) << "a purchase closes the popup";
    }
    // Two purchases of 60 energy, paid with 10 + 20 diamonds.
    EXPECT_EQ(user().Energy, startEnergy + 120);
    EXPECT_EQ(user().HardMoney, kStartDiamonds - 30);
    EXPECT_EQ(serverUser().HardMoney, kStartDiamonds - 30);

    // Two of two bought at VIP 0: the limit's dialog even with diamonds enough.
    auto* popup = openPopup<tq::MenuAddEnergy>(ScreenType::MenuAddEnergy);
    ASSERT_NE(popup, nullptr);
    // 270 diamonds cover the third price of 40, so the dialog that follows comes from the day's
    // limit and not from a shortfall.
    EXPECT_TRUE(popup->isDiamondsEnough());
    pressOkFromBack();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(301));
    EXPECT_EQ(dialog()->getButtonCodes(), (std::vector<int>{0, 100}));
    // Still the two purchases from the loop; the third press sent nothing.
    EXPECT_EQ(server().count(26), 2u);
    pressDialogButton(100);
    untilRunning(top());
    EXPECT_TRUE(topIs(ScreenType::MenuVIP));
}

TEST_F(QuickBuyTest, EnergyNeedsTheDiamondsOfItsPriceAndNoMore) {
    // The first purchase of the day costs 10: one diamond short, the price exactly, one over.
    const struct {
        int diamonds;
        bool buys;
    } cases[] = {{9, false}, {10, true}, {11, true}};
    // The outcomes leave different stacks: a purchase closes the popup, a shortfall puts the
    // diamond shop over it. Unwinding to this depth serves both.
    const size_t depth = QuorvelLib::Director::s_sceneStack.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diamonds);
        // Puts the client back to the day's first price of 10 for each case. The server's own
        // count is not reset, and the two buying cases fit the two purchases VIP 0 allows.
        user().__set_BuyEnergyCount(0);
        user().__set_HardMoney(c.diamonds);
        // The request count runs through the whole test, so each case is measured from here.
        const size_t sent = server().count(26);
        auto* popup = openPopup<tq::MenuAddEnergy>(ScreenType::MenuAddEnergy);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(textOf("needDiamond"), "10");
        EXPECT_EQ(popup->isDiamondsEnough(), c.buys);
        pressOkFromBack();
        settle();
        untilRunning(top());
        EXPECT_EQ(server().count(26), sent + (c.buys ? 1u : 0u));
        if (c.buys) {
            EXPECT_NE(top(), popup) << "a purchase closes the popup";
        } else {
            EXPECT_TRUE(topIs(ScreenType::MenuShopDiamond)) << "the diamond shop is offered";
        }
        while (QuorvelLib::Director::s_sceneStack.size() > depth) {
            QuorvelLib::Director::popScene();
            frame();
        }
    }
}

TEST_F(QuickBuyTest, EnergyWithoutDiamondsOrPastItsPriceListSendsNothing) {
    const struct {
        const char* what;
        // Four purchases made is index 4, past the prices 10, 20, 40, 80. Energy does not repeat
        // its last price as the bag does; the limit's dialog appears instead.
        int bought;
        int diamonds;
        bool shop;  // else the limit's dialog
    } cases[] = {{"too few diamonds", 0, 9, true}, {"past the price list", 4, 300, false}};
    user().__set_VIP(4);  // ten a day: only the price list ends the day's purchases
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user().__set_BuyEnergyCount(int8_t(c.bought));
        user().__set_HardMoney(c.diamonds);
        auto* popup = openPopup<tq::MenuAddEnergy>(ScreenType::MenuAddEnergy);
        ASSERT_NE(popup, nullptr);
        pressOkFromBack();
        untilRunning(top());
        if (c.shop) {
            EXPECT_TRUE(topIs(ScreenType::MenuShopDiamond));
        } else {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), text(301));
        }
        // Either outcome lies over the popup as one scene; the second pop closes the popup itself.
        QuorvelLib::Director::popScene();
        frame();
        EXPECT_EQ(top(), popup);
        QuorvelLib::Director::popScene();
        frame();
    }
    EXPECT_EQ(server().count(26), 0u);
}

TEST_F(QuickBuyTest, CoinsAreExchangedAtTheShownPriceUntilTheDayAllowance) {
    auto* popup = openPopup<tq::MenuBuyCoin>(ScreenType::MenuBuyCoin);
    ASSERT_NE(popup, nullptr);
    const int startCoins = user().SoftMoney;
    int spent = 0;
    for (int exchange = 0; exchange < 3; ++exchange) {
        // Gives 10, 15 and 20 diamonds, 45 in all, which leaves 255.
        const int price = 10 + 5 * exchange;
        SCOPED_TRACE(price);
        EXPECT_EQ(textOf("cost"), std::to_string(price));
        EXPECT_EQ(textOf("count"), std::to_string(exchange) + "/3");
        EXPECT_TRUE(seen("count"));
        popup->getFocusState().setkeybyname("");
        tap("btnBuyCoin");
        settle();
        frame();
        spent += price;
        // The reward popup covers the coin popup and must be closed before the button can be
        // tapped again.
        auto* rewards = dynamic_cast<tq::MenuFragResult*>(top());
        ASSERT_NE(rewards, nullptr) << "the coins show in the reward popup";
        EXPECT_EQ(rewards->getBaoji(), 0);
        QuorvelLib::Director::popScene();
        frame();
        EXPECT_EQ(top(), popup) << "the popup stays";
    }
    EXPECT_EQ(textOf("count"), "3/3");
    EXPECT_EQ(user().SoftMoney, startCoins + 3000);
    EXPECT_EQ(user().HardMoney, kStartDiamonds - spent);
    const clubsim::structs::Userbase kept = serverUser();
    EXPECT_EQ(kept.SoftMoney, user().SoftMoney);
    EXPECT_EQ(kept.HardMoney, user().HardMoney);

    // A fourth tap at 3/3 brings a message on the popup itself, and the count of requests 28 stays
    // at 3.
    tap("btnBuyCoin");
    settle();
    frame();
    EXPECT_EQ(selfMessage(popup), text(81));
    EXPECT_EQ(server().count(28), 3u);
}

TEST_F(QuickBuyTest, ACriticalExchangeShowsItsMultiplierAndCreditsTheCoinsGot) {
    auto* popup = openPopup<tq::MenuBuyCoin>(ScreenType::MenuBuyCoin);
    ASSERT_NE(popup, nullptr);
    // A prepared answer makes the critical result certain. Its numbers agree: 1000 coins times 3
    // is the 3000 of thisNewSoftGot, and that is the amount credited.
    ts::buySoftMoney::Response critical;
    critical.__set_isCritical(true);
    critical.__set_CritNum(3);
    critical.__set_thisHardCost(10);
    critical.__set_thisSoftGot(1000);
    critical.__set_thisNewSoftGot(3000);
    critical.__set_nextHardCost(15);
    critical.__set_nextNewSoftGot(1000);
    // Has to be set before the tap that sends request 28.
    server().answer(28, critical);
    const int startCoins = user().SoftMoney;
    tap("btnBuyCoin");
    settle();
    frame();
    auto* rewards = dynamic_cast<tq::MenuFragResult*>(top());
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->getBaoji(), 3);
    EXPECT_EQ(user().SoftMoney, startCoins + 3000);
    EXPECT_EQ(user().HardMoney, kStartDiamonds - 10);
    // The answer's nextHardCost is kept in the user values, and the popup shows it as the new cost
    // once the rewards are closed.
    EXPECT_EQ(store().getUserValues().curBuySoftHardCost, 15);
    QuorvelLib::Director::popScene();
    frame();
    EXPECT_EQ(textOf("cost"), "15");
    // The answer built above sets no count, yet the popup counts this exchange towards the day's
    // three.
    EXPECT_EQ(textOf("count"), "1/3");
}

TEST_F(QuickBuyTest, TheCoinPopupsOtherButtonsOpenTheDiamondShopAndTheVipScreen) {
    auto* popup = openPopup<tq::MenuBuyCoin>(ScreenType::MenuBuyCoin);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getHardMoneyBar(), nullptr);
    EXPECT_EQ(focusedNode(), find("onAddDiamond")) << "the focus starts on the diamond bar's add button";
    press(Key::Enter);
    untilRunning(top());
    EXPECT_TRUE(topIs(ScreenType::MenuShopDiamond));
    press(Key::Back);
    // Back returns to the same popup object, so one popup serves both buttons.
    EXPECT_EQ(top(), popup);
    tap("btnVip");
    untilRunning(top());
    EXPECT_TRUE(topIs(ScreenType::MenuVIP));
    press(Key::Back);
    EXPECT_EQ(top(), popup);
    // Neither button may start an exchange on its way to the other screen.
    EXPECT_EQ(server().count(28), 0u);
}

}  // namespace
