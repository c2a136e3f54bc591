// The diamond shop against the stand-in game server's world and the platform's payment stand-in:
// the product rows built as they come into view, and the purchase road for each answer of the
// platform and of the purchase check (129): the receipt in "save1" before the check leaves, the
// order polling paused meanwhile, the receipt removed only by an answer, the first purchase's
// reward, and two checks in flight each answering for its own order.
#include <gtest/gtest.h>

#include "iapCheck_types.h"
#include "net/Iapmgr.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/shops/MenuShopDiamond.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/TextFormat.h"

namespace {

namespace ts = clubsim::transport;
using android::SdkMethod;
using android::SdkPort;
using testsupport::Key;
using tq::ScreenType;

// The world's products (tools/gameserver/world/config.json): six, d1 60 diamonds for 6, d2 300
// (and 30 more) for 30, ... A new club holds 300 diamonds.
constexpr int kStartDiamonds = 300;
// The task list's call (93) as the harness files it: under code 14, which shares its path.
constexpr int kTasks = 14;
// The achievement parameters the 0x40 bit asks for.
constexpr int kAchievementParams = 84;

class DiamondShopTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(createClub("diamond-player")));
        ASSERT_TRUE(Iapmgr::getme()->init());
        // The platform answers every payment from a thread of its own, before pay returns.
        SdkPort::shared().setHandler(SdkMethod::pay, [this](const std::vector<std::optional<std::string>>&) {
            if (deliver) {
                SdkPort::shared()
                    .deliverPayResultOnNewThread("{\"payResult\":\"" + platformAnswer + "\"}")
                    .get();
            }
            return std::optional<std::string>("");
        });
    }

    tq::MenuShopDiamond* openShop() {
        EXPECT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuShopDiamond));
        untilRunning(top());
        frame();
        return dynamic_cast<tq::MenuShopDiamond*>(top());
    }

    // Presses the buy button of the row, then lets the platform's result be handled.
    void buy(tq::MenuShopDiamond* shop, int row) {
        engine::Node* built = shop->rowOf(row);
        ASSERT_NE(built, nullptr) << "row " << row;
        tap(find("btnBuy", built));
        frame();  // the bridge hands the result over
        frame();  // the shop handles it
    }

    bool receiptKept(const std::string& order) {
        if (order.empty()) {
            ADD_FAILURE() << "no order was started";
            return false;
        }
        const auto& receipts = store().getSavedIAPReceipts().Receipts;
        auto mine = receipts.find(user().Id);
        const bool inMemory = mine != receipts.end() && mine->second.count(order) != 0;
        const bool inFile = savedFile("save1").find(order) != std::string::npos;
        EXPECT_EQ(inMemory, inFile) << "save1 holds what the game keeps";
        return inFile;
    }

    float pollingLock() { return tq::NotificationScene::shared()->getIAPCheckLocked(); }

    std::string platformAnswer = "true";
    bool deliver = true;
};

TEST_F(DiamondShopTest, RowsAreBuiltAsTheyComeIntoViewWithTheirProducts) {
    store().getPaymentRewardStatus().StatusPerProduct["com.clubsim.tv.d2"] = true;
    store().getPaymentRewardStatus().StatusPerProduct["com.clubsim.tv.d3"] = false;
    tq::MenuShopDiamond* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(seenText(std::to_string(kStartDiamonds)));
    auto* list = dynamic_cast<engine::ui::ScrollView*>(find("goodsList"));
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 1540);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 410);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        engine::Node* built = shop->rowOf(row);
        ASSERT_NE(built, nullptr) << "the rows in view are built at once";
        EXPECT_FLOAT_EQ(built->getPositionX(), 220.0f * float(row));
        EXPECT_EQ(shown("firstTime", built), row == 1) << "the marker only where the bonus stands";
    }
    EXPECT_EQ(shop->rowOf(5), nullptr) << "the sixth waits for the scroll";
    EXPECT_EQ(textOf("num", shop->rowOf(0)), "60");
    EXPECT_EQ(textOf("price", shop->rowOf(1)), "30 USD");
    EXPECT_FALSE(shown("extra", shop->rowOf(0))) << "no bonus, no bonus line";
    EXPECT_TRUE(seenText(tq::textWith(2108, 30)));
    // The remote moves right along the rows; the list follows and builds the sixth.
    for (int i = 0; i < 5; ++i) press(Key::Right);
    ASSERT_NE(shop->rowOf(5), nullptr);
    EXPECT_FLOAT_EQ(shop->rowOf(5)->getPositionX(), 1100);
    EXPECT_EQ(focusedNode(), find("btnBuy", shop->rowOf(5)));
    EXPECT_TRUE(seen(shop->rowOf(5))) << "the row scrolled into view";
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 6u) << "each row built once";
}

TEST_F(DiamondShopTest, AtMostSixProductsAreShownAndFiveKeepTheListsSize) {
    auto products = store().getGlobalVals().ShopDef;
    ASSERT_EQ(products.size(), 6u);
    auto seven = products;
    seven.push_back(products.back());
    const struct {
        std::vector<clubsim::structs::ShopItem> products;
        size_t shown;
        float innerWidth;
    } cases[] = {{seven, 6, 1540},
                 {std::vector<clubsim::structs::ShopItem>(products.begin(), products.begin() + 5), 5, 950}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.products.size());
        store().getGlobalVals().__set_ShopDef(c.products);
        EXPECT_EQ(tq::MenuShopDiamond::productCount(), c.shown);
        tq::MenuShopDiamond* shop = openShop();
        ASSERT_NE(shop, nullptr);
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("goodsList"));
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, c.innerWidth);
        for (int i = 0; i < 8; ++i) press(Key::Right);
        EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), c.shown);
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(DiamondShopTest, APaymentThePlatformRefusesSavesAndSendsNothing) {
    tq::MenuShopDiamond* shop = openShop();
    ASSERT_NE(shop, nullptr);
    platformAnswer = "false";
    buy(shop, 0);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_TRUE(seenText("Purchase failed!"));
    EXPECT_TRUE(logged("failed,MenuShopDiamond,reason,false"));
    EXPECT_EQ(savedFile("save1"), "") << "save1 untouched";
    EXPECT_EQ(server().count(129), 0u);
    auto pays = SdkPort::shared().calls(SdkMethod::pay);
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0].args[0], std::optional<std::string>("com.clubsim.tv.d1"));
    EXPECT_EQ(pays[0].args[1], std::optional<std::string>(shop->getOrderGUID()));
    press(Key::Enter);
    EXPECT_EQ(top(), shop);
    frame();
    EXPECT_EQ(messageBox(), nullptr) << "the result is handled once";
}

TEST_F(DiamondShopTest, TheFirstPurchaseIsCreditedClaimsTheFirstDepositAndShowsItsReward) {
    store().getPaymentRewardStatus().StatusPerProduct["com.clubsim.tv.d4"] = true;
    tq::MenuShopDiamond* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shown("firstTime", shop->rowOf(3)));
    world_->holdNext(129);
    buy(shop, 3);
    const std::string order = shop->getOrderGUID();
    ASSERT_TRUE(untilHeld(1));
    // The check is out: the receipt is in save1 already and the overlay's polling waits.
    EXPECT_TRUE(receiptKept(order));
    EXPECT_FLOAT_EQ(pollingLock(), 1.0f);
    ts::iapCheck::Request sent;
    ASSERT_TRUE(server().sent(129).front().decode(sent));
    EXPECT_EQ(sent.AppleRequest.OrderGUID, order);
    EXPECT_EQ(sent.ProductId, "com.clubsim.tv.d4");
    EXPECT_EQ(sent.UserId, user().Id);
    server().http().releaseAll();
    settle();
    frame();
    // 129, then the first-deposit reward (95, task 1), then the task list (93, whose path the
    // harness files under 14), then the popup.
    std::vector<int> codes;
    for (const auto& request : server().sent()) {
        const int code = request.code;
        if (code == 129 || code == 95 || code == kTasks) codes.push_back(code);
    }
    EXPECT_EQ(codes, (std::vector<int>{129, 95, kTasks}));
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the first-deposit reward shows";
    EXPECT_FALSE(receiptKept(order));
    EXPECT_FLOAT_EQ(pollingLock(), 0.0f);
    // 1280 + 180 bought, 1280 more for the pack's first purchase, and the first-deposit reward's
    // 100.
    EXPECT_EQ(user().HardMoney, kStartDiamonds + 1460 + 1280 + 100);
    EXPECT_EQ(user().HardMoneyBought, 1280);
    EXPECT_EQ(int(user().VIP), 1) << "128 yuan reach VIP 1";
    EXPECT_FALSE(store().getGifts()[1].CanReceive) << "the gift table follows the claim";
    // The rows are built again from the used-up bonus state.
    auto* list = dynamic_cast<engine::ui::ScrollView*>(find("goodsList", shop));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 5u) << "each row once, the rows in view";
    ASSERT_NE(shop->rowOf(3), nullptr);
    EXPECT_FALSE(shown("firstTime", shop->rowOf(3)));
    QuorvelLib::Director::popScene();
    frame();
    EXPECT_TRUE(seenText(std::to_string(user().HardMoney)));

    // A second purchase: no first-deposit claim, the task list only.
    server().forgetSent();
    buy(shop, 0);
    settle();
    frame();
    EXPECT_EQ(server().count(95), 0u);
    EXPECT_EQ(server().count(kTasks), 1u);
    EXPECT_EQ(top(), shop);
    EXPECT_EQ(user().HardMoney, kStartDiamonds + 1460 + 1280 + 100 + 60 + 60) << "d1's first purchase too";
    EXPECT_EQ(textOf("money", shop), std::to_string(user().HardMoney)) << "the shop's own bar";
    EXPECT_TRUE(seen(find("money", shop)));
}

TEST_F(DiamondShopTest, ACheckGoingOutStartsTheOrderPollingAfresh) {
    tq::MenuShopDiamond* shop = openShop();
    ASSERT_NE(shop, nullptr);
    tq::NotificationScene* overlay = tq::NotificationScene::shared();
    overlay->setHasLogin(true);  // the overlay polls orders for a logged-in club only
    // A refused check keeps its receipt, which the overlay polls 5 s later (that poll fails).
    ts::iapCheck::Response refused;
    refused.__set_Result(-3);
    server().answer(129, refused);
    buy(shop, 0);
    settle();
    ASSERT_FLOAT_EQ(pollingLock(), 0.0f);
    server().failNext(178);
    ASSERT_TRUE(stepUntil([this] { return server().count(178) == 1; }, 20, 1.0f));
    settle();
    ASSERT_EQ(overlay->getOrderPollCount(), 1);
    ASSERT_FLOAT_EQ(overlay->getOrderPollInterval(), tq::NotificationScene::kOrderPollFirstInterval);

    // The next purchase's check locks the polling and starts its count and interval again.
    world_->holdNext(129);
    buy(shop, 1);
    ASSERT_TRUE(untilHeld(1));
    EXPECT_FLOAT_EQ(pollingLock(), 1.0f);
    EXPECT_EQ(overlay->getOrderPollCount(), 0);
    EXPECT_FLOAT_EQ(overlay->getOrderPollInterval(), 0.0f);
    server().http().releaseAll();
    settle();
}

TEST_F(DiamondShopTest, EachAnswerOfThePurchaseCheckKeepsOrRemovesTheReceipt) {
    const struct {
        const char* what;
        int result;     // 1000: no answer (transport failure)
        bool credited;  // the answer's record reaches the shop
        bool kept;      // the receipt stays for the overlay
    } cases[] = {
        {"confirmed", 0, true, false},
        {"confirmed after the achievement check", 0x40, true, false},
        {"accepted without credit", 0x41, false, false},
        {"refused", -3, false, true},
        {"no answer", 1000, false, true},
    };
    store().getPaymentRewardStatus().StatusPerProduct["com.clubsim.tv.d3"] = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tq::MenuShopDiamond* shop = openShop();
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(shown("firstTime", shop->rowOf(2)));
        if (c.result == 1000) {
            server().failNext(129);
        } else {
            ts::iapCheck::Response answer;
            answer.__set_Result(int8_t(c.result));
            answer.__set_ProductId("com.clubsim.tv.d3");
            answer.__set_HardMoneyBought(680);
            answer.__set_HardMoneyReward(80);
            clubsim::structs::Userbase credited = user();
            credited.__set_HardMoney(user().HardMoney + 760);
            answer.__set_UserBase(credited);
            server().answer(129, answer);
        }
        const int diamonds = user().HardMoney;
        server().forgetSent();
        buy(shop, 2);
        const std::string order = shop->getOrderGUID();
        settle();
        frame();
        EXPECT_EQ(receiptKept(order), c.kept);
        EXPECT_FLOAT_EQ(pollingLock(), 0.0f) << "the overlay's polling goes on";
        EXPECT_EQ(user().HardMoney, diamonds + (c.credited ? 760 : 0));
        EXPECT_EQ(shown("firstTime", shop->rowOf(2)), !c.credited)
            << "the bonus marker of the product bought";
        if (c.credited) {
            EXPECT_TRUE(seenText(tq::textWith(28, 760)));
        }
        EXPECT_EQ(server().count(kTasks), c.credited ? 1u : 0u) << "a credit asks the task list";
        EXPECT_EQ(server().count(kAchievementParams), (c.result != 1000 && c.result > 0 && (c.result & 0x40)) ? 1u : 0u)
            << "the achievement bit asks the achievement parameters";
        EXPECT_EQ(dialog(), nullptr) << "a refused check is silent";
        store().getPaymentRewardStatus().StatusPerProduct["com.clubsim.tv.d3"] = true;
        while (top() != shop) QuorvelLib::Director::popScene(), frame();
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(DiamondShopTest, TwoChecksInFlightEachAnswerForTheirOwnOrder) {
    tq::MenuShopDiamond* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ts::iapCheck::Response confirmed;
    confirmed.__set_UserBase(user());
    ts::iapCheck::Response refused;
    refused.__set_Result(-3);
    server().answerHeld(129, confirmed);
    server().answerHeld(129, refused);
    buy(shop, 0);
    const std::string first = shop->getOrderGUID();
    buy(shop, 1);
    const std::string second = shop->getOrderGUID();
    ASSERT_NE(first, second) << "every order has its own id";
    ASSERT_TRUE(untilHeld(2));
    EXPECT_TRUE(receiptKept(first));
    EXPECT_TRUE(receiptKept(second));
    server().http().releaseAll();
    settle();
    frame();
    EXPECT_FALSE(receiptKept(first)) << "the confirmed order's receipt goes";
    EXPECT_TRUE(receiptKept(second)) << "the refused one stays for the overlay";
}

TEST_F(DiamondShopTest, APaidOrderArrivingAfterTheShopClosedKeepsItsReceipt) {
    const struct {
        const char* text;
        bool kept;
    } cases[] = {{"true", true}, {"cancelled", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tq::MenuShopDiamond* shop = openShop();
        ASSERT_NE(shop, nullptr);
        deliver = false;
        buy(shop, 3);
        const std::string order = shop->getOrderGUID();
        press(Key::Back);
        frame();
        EXPECT_NE(top(), shop);
        SdkPort::shared().deliverPayResultOnNewThread(std::string("{\"payResult\":\"") + c.text + "\"}").get();
        frame();
        frame();
        EXPECT_EQ(server().count(129), 0u) << "the closed shop is not reached";
        EXPECT_EQ(receiptKept(order), c.kept) << "the overlay's polling confirms a paid order later";
        EXPECT_EQ(messageBox(), nullptr);
        if (c.kept) {
            const auto& receipt = store().getSavedIAPReceipts().Receipts.at(user().Id).at(order);
            EXPECT_EQ(receipt.ProductId, "com.clubsim.tv.d4");
        }
    }
}

}  // namespace
