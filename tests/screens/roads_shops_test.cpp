// The shops' road from a new club's main menu with the remote, against the stand-in world: a
// diamond pack paid in the platform's dialog (its first purchase twice, and the first-deposit
// reward), the VIP level it lifts, energy for diamonds, an item of the item shop, an offer of the
// refreshing market, a points offer and a coupon offer, and the month card bought and its day
// claimed. Every balance is the server's, and a restarted server keeps them all.
//
// Which legs the clock can change: the month card (one claim per server day, counted from the
// day bought) and the market (its list and its next refresh go by the server time). The packs,
// the VIP level, energy, items, points and coupons go by no time; they are played at every hour
// all the same, since they are quick and the month card's day depends on the purchases before.
#include <gtest/gtest.h>

#include "iapCheck_types.h"
#include "inputCDKey_types.h"
#include "net/Iapmgr.h"
#include "platform/android/PaymentDialog.h"
#include "screens/shops/MenuAddEnergy.h"
#include "screens/shops/MenuJiFenRuKou.h"
#include "screens/shops/MenuJiFenShangCheng.h"
#include "screens/shops/MenuJiFenShangChengTip.h"
#include "screens/shops/MenuLiQuanShangCheng.h"
#include "screens/shops/MenuMonthCard.h"
#include "screens/shops/MenuShop.h"
#include "screens/shops/MenuShopCommodity.h"
#include "screens/shops/MenuShopDiamond.h"
#include "screens/shops/MenuShopRefresh.h"
#include "screens/shops/MenuVIP.h"
#include "tests/screens/RoadFixture.h"
#include "tools/gameserver/ClientWiring.h"
#include "ui/NotificationScene.h"
#include "ui/TextFormat.h"
#include "ui/MenuNumberSelector.h"

namespace {

namespace ts = clubsim::transport;
using roadtest::Key;

class ShopsRoadTest : public roadtest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        ASSERT_TRUE(Iapmgr::getme()->init());
        // The platform asks the player in its own payment dialog, as the desktop host's does.
        clubsim::gameserver::installPaymentDialog();
    }

    // The platform's dialog for the pack of the focused buy button, paid with Enter; then the
    // frames in which the platform's result is handed over and the check answered.
    void payInTheDialog(const std::string& product) {
        press(Key::Enter);
        ASSERT_TRUE(android::PaymentDialog::isShown()) << "the platform asks first";
        EXPECT_EQ(android::PaymentDialog::shownProduct(), product);
        press(Key::Enter);
        EXPECT_FALSE(android::PaymentDialog::isShown());
        frame();
        frame();
        settle();
        frame();
    }

    // The diamond shop's fourth pack (1280 diamonds and 180 more) bought: the first time its
    // diamonds twice and the first deposit's 100 in the reward popup.
    void buyDiamonds(bool first) {
        auto* shop = openFromHub<tq::MenuShopDiamond>("jiazuanshi");
        ASSERT_NE(shop, nullptr);
        const int before = serverData().UserBaseInfo.HardMoney;
        press({Key::Right, Key::Right, Key::Right});
        ASSERT_EQ(focusedNode(), find("btnBuy", shop->rowOf(3)));
        ASSERT_NO_FATAL_FAILURE(payInTheDialog(store().getGlobalVals().ShopDef.at(3).AppleKey));
        if (first) {
            ASSERT_NO_FATAL_FAILURE(closeRewards());
        }
        ASSERT_EQ(top(), shop) << (dialog() ? dialogMessage() : std::string());
        const int after = before + 1460 + (first ? 1280 + 100 : 0);
        EXPECT_EQ(serverData().UserBaseInfo.HardMoney, after);
        EXPECT_EQ(user().HardMoney, after);
        EXPECT_TRUE(seenText(std::to_string(after))) << "the shop's diamond bar";
    }

    void seeVipLevel(int level) {
        ASSERT_NE(openFromHub<tq::MenuVIP>("btnvip"), nullptr);
        EXPECT_TRUE(seenText("VIP level " + std::to_string(level)));
        press(Key::Back);
        settle();
    }

    void buyEnergy() {
        const auto before = serverData().UserBaseInfo;
        ASSERT_NE(openFromHub<tq::MenuAddEnergy>("jiatili"), nullptr);
        press(Key::Enter);
        settle();
        frame();
        EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));
        const auto after = serverData().UserBaseInfo;
        EXPECT_EQ(after.Energy, before.Energy + 60);
        EXPECT_EQ(after.HardMoney, before.HardMoney - 10);
        EXPECT_EQ(user().Energy, after.Energy);
        EXPECT_EQ(user().HardMoney, after.HardMoney);
    }

    // An energy drink of the item shop (the shop hub's item door), one picked on the picker.
    void buyAnItem() {
        auto* doors = openFromHub<tq::MenuShop>("gouwuzhongxin");
        ASSERT_NE(doors, nullptr);
        for (int i = 0; i < 4 && focusedNode() != find("daojushangdian"); ++i) press(Key::Right);
        ASSERT_EQ(focusedNode(), find("daojushangdian")) << "the item shop's door";
        press(Key::Enter);
        untilRunning(top());
        frame();
        auto* shop = dynamic_cast<tq::MenuShopCommodity*>(top());
        ASSERT_NE(shop, nullptr);
        const int drinks = goodsOnServer(5002);
        const int diamonds = serverData().UserBaseInfo.HardMoney;
        press(Key::Enter);
        ASSERT_NE(dynamic_cast<tq::MenuNumberSelector*>(top()), nullptr) << "the count picker";
        tap("btnok");
        frame();
        ASSERT_NE(messageBox(), nullptr);
        EXPECT_TRUE(seenText("Buy 1 x Energy drink for 20 Diamonds?"));
        press(Key::Enter);
        settle();
        ASSERT_NO_FATAL_FAILURE(closeRewards());
        ASSERT_EQ(top(), shop);
        EXPECT_EQ(goodsOnServer(5002), drinks + 1);
        EXPECT_EQ(serverData().UserBaseInfo.HardMoney, diamonds - 20);
        EXPECT_TRUE(seenText(std::to_string(diamonds - 20))) << "the balance follows the server";
    }

    // The market's first offer, bought once; the row then shows it sold out.
    void buyInTheMarket() {
        auto* market = openFromHub<tq::MenuShopRefresh>("xinhuoshangdian");
        ASSERT_NE(market, nullptr);
        engine::Node* grid = find("grid");
        ASSERT_NE(grid, nullptr);
        ASSERT_FALSE(grid->getChildren().empty());
        engine::Node* row = grid->getChildren()[0];
        EXPECT_FALSE(shown("sellout", row));
        const auto before = serverData().UserBaseInfo;
        ASSERT_EQ(market->getFocusState().curName(), "0");
        press(Key::Enter);
        ASSERT_NE(messageBox(), nullptr);
        press(Key::Enter);
        settle();
        ASSERT_NO_FATAL_FAILURE(closeRewards());
        ASSERT_EQ(top(), market);
        EXPECT_TRUE(seen(find("sellout", row))) << "the row is sold out";
        const auto after = serverData().UserBaseInfo;
        EXPECT_LT(after.HardMoney + after.SoftMoney, before.HardMoney + before.SoftMoney) << "paid for";
        EXPECT_EQ(user().HardMoney, after.HardMoney);
        EXPECT_EQ(user().SoftMoney, after.SoftMoney);
    }

    // The points shop's second offer (a player for 150 points, through its card) and the coupon
    // shop's second (two energy drinks for 20 coupons, after yes).
    void buyWithPointsAndCoupons() {
        ASSERT_NE(openFromHub<tq::MenuJiFenRuKou>("jifenshang"), nullptr);
        auto* entry = top();
        const auto before = serverData().UserBaseInfo;
        EXPECT_TRUE(seenText(std::to_string(before.Jifen)));
        EXPECT_TRUE(seenText(std::to_string(before.LiQuan)));
        press(Key::Enter);
        settle();
        untilRunning(top());
        ASSERT_NE(dynamic_cast<tq::MenuJiFenShangCheng*>(top()), nullptr);
        press({Key::Right, Key::Enter});
        settle();
        untilRunning(top());
        auto* tip = dynamic_cast<tq::MenuJiFenShangChengTip*>(top());
        ASSERT_NE(tip, nullptr);
        const size_t squad = store().getUserTeam().Players.size();
        press(Key::Enter);
        settle();
        ASSERT_NO_FATAL_FAILURE(closeRewards());
        EXPECT_EQ(serverData().UserBaseInfo.Jifen, before.Jifen - 150);
        EXPECT_EQ(serverData().UserTeam.Players.size(), squad + 1) << "the player joined the squad";
        while (top() != entry) press(Key::Back);
        frame();
        EXPECT_TRUE(seenText(std::to_string(before.Jifen - 150))) << "the entry shows the points left";

        press({Key::Right, Key::Enter});
        settle();
        untilRunning(top());
        ASSERT_NE(dynamic_cast<tq::MenuLiQuanShangCheng*>(top()), nullptr);
        const int drinks = goodsOnServer(5002);
        press({Key::Right, Key::Enter});
        ASSERT_NE(messageBox(), nullptr);
        EXPECT_TRUE(seenText("Buy Energy drink for 20 coupons?"));
        press(Key::Enter);
        settle();
        ASSERT_NO_FATAL_FAILURE(closeRewards());
        EXPECT_EQ(serverData().UserBaseInfo.LiQuan, before.LiQuan - 20);
        EXPECT_EQ(goodsOnServer(5002), drinks + 2);
        EXPECT_TRUE(seenText(std::to_string(before.LiQuan - 20)));
    }

    // The month card: bought on the first day (its special offer claimed at once), today's
    // day claimed from the sign view; on a later day that day's claim.
    void claimTheMonthCard(bool buy) {
        auto* card = openFromHub<tq::MenuMonthCard>("btnyueka");
        ASSERT_NE(card, nullptr);
        if (buy) {
            ASSERT_EQ(focusName(), "btnBuy");
            ASSERT_NO_FATAL_FAILURE(payInTheDialog(tq::MenuMonthCard::planOnSale().AppleKey));
            ASSERT_NO_FATAL_FAILURE(closeRewards()) << "the special offer's rewards";
            ASSERT_EQ(top(), card);
        }
        frame();
        ASSERT_TRUE(seen("btnSign")) << "today's day is claimable";
        EXPECT_EQ(focusName(), "btnSign");
        const int diamonds = serverData().UserBaseInfo.HardMoney;
        press(Key::Enter);
        settle();
        ASSERT_NO_FATAL_FAILURE(closeRewards());
        ASSERT_EQ(top(), card);
        frame();
        EXPECT_EQ(serverData().UserBaseInfo.HardMoney, diamonds + 100);
        EXPECT_EQ(user().HardMoney, diamonds + 100);
        EXPECT_FALSE(shown("btnSign"));
        EXPECT_TRUE(seen("recieved"));
        const auto& days = store().getMonthCardList().front().OfferStatus;
        ASSERT_GT(days.size(), size_t(day()));
        EXPECT_EQ(days[size_t(day())], 2) << "the day of the road is claimed";
        press(Key::Back);
        settle();
    }

    // The whole road of a day; the first day's purchases are first purchases.
    void playTheRoad() {
        const bool first = day() == 0;
        ASSERT_NO_FATAL_FAILURE(buyDiamonds(first));
        ASSERT_NO_FATAL_FAILURE(seeVipLevel(first ? 1 : serverData().UserBaseInfo.VIP));
        ASSERT_NO_FATAL_FAILURE(buyEnergy());
        ASSERT_NO_FATAL_FAILURE(buyAnItem());
        ASSERT_NO_FATAL_FAILURE(buyInTheMarket());
        ASSERT_NO_FATAL_FAILURE(buyWithPointsAndCoupons());
        ASSERT_NO_FATAL_FAILURE(claimTheMonthCard(first));
    }
};

TEST_P(ShopsRoadTest, ANewClubBuysInEveryShopAndARestartedServerKeepsIt) {
    const NewClub club = startNewClub("shops-road");
    // The world's gift code "SHOPPER" brings the points and coupons the shops take.
    ts::inputCDKey::Request code;
    code.__set_UserId(club.userId);
    code.__set_CDKey("SHOPPER");
    ASSERT_EQ(serve<152>(code).Result, 0);
    refreshRecords();

    ASSERT_NO_FATAL_FAILURE(playTheRoad());
    const auto kept = serverData();
    ASSERT_NO_FATAL_FAILURE(restartServer(club));
    const auto again = serverData();
    EXPECT_EQ(again.UserBaseInfo.HardMoney, kept.UserBaseInfo.HardMoney);
    EXPECT_EQ(again.UserBaseInfo.VIP, kept.UserBaseInfo.VIP);
    EXPECT_EQ(again.UserBaseInfo.Energy, kept.UserBaseInfo.Energy);
    EXPECT_EQ(again.UserBaseInfo.Jifen, kept.UserBaseInfo.Jifen);
    EXPECT_EQ(again.UserBaseInfo.LiQuan, kept.UserBaseInfo.LiQuan);
    EXPECT_TRUE(again.UserBag == kept.UserBag);
    EXPECT_EQ(again.UserTeam.Players.size(), kept.UserTeam.Players.size());
    // The month card comes back claimed for today.
    auto* card = openFromHub<tq::MenuMonthCard>("btnyueka");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(seen("recieved"));
    EXPECT_FALSE(shown("btnSign"));
    press(Key::Back);
    settle();

    if (!GetParam().secondDay) return;
    nextDay();
    ASSERT_NO_FATAL_FAILURE(playTheRoad());
}

INSTANTIATE_TEST_SUITE_P(Hours, ShopsRoadTest, testing::ValuesIn(roadtest::moments()), roadtest::momentName);

// An order paid on the platform that the game never checked (the game went before its receipt
// was kept): the platform tells the server, the hub's user values name the order, and the overlay
// has it credited once; the hub's next user values name it no more.
// No leg goes by the clock: it plays at one hour.
class PaidOrderRoadTest : public ShopsRoadTest {};

TEST_P(PaidOrderRoadTest, AnOrderPaidButNeverCheckedIsCreditedOnceFromTheHub) {
    const NewClub club = startNewClub("shops-lost-order");
    const int diamonds = serverData().UserBaseInfo.HardMoney;
    ASSERT_TRUE(world_->service.notePaidOrder(club.userId, "order-lost-1", "com.clubsim.tv.d1"));
    const size_t checks = server().count(129);
    ASSERT_NE(hub(), nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(stepUntil([&] { return server().count(129) == checks + 1; }));
    ASSERT_TRUE(settle());
    ts::iapCheck::Request sent;
    ASSERT_TRUE(server().sent(129).back().decode(sent));
    EXPECT_EQ(sent.AppleRequest.OrderGUID, "order-lost-1");
    // 60 diamonds and 60 more, the pack's first purchase.
    EXPECT_EQ(serverData().UserBaseInfo.HardMoney, diamonds + 120);
    EXPECT_EQ(user().HardMoney, diamonds + 120);
    EXPECT_EQ(selfMessage(overlay()), tq::textWith(28, 120)) << "the overlay tells the diamonds credited";
    frame();
    EXPECT_TRUE(seenText(std::to_string(diamonds + 120))) << "the hub's diamond bar";

    // The hub again: its user values name no order, nothing is checked or credited again.
    closeAll();
    ASSERT_NE(hub(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server().count(129), checks + 1);
    EXPECT_EQ(serverData().UserBaseInfo.HardMoney, diamonds + 120);
}

INSTANTIATE_TEST_SUITE_P(Hour, PaidOrderRoadTest, testing::Values(roadtest::Moment{"At1100", 11, 0, false}),
                         roadtest::momentName);

}  // namespace
