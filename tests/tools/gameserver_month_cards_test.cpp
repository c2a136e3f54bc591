// The two month cards on the stand-in server, each through its calls over loopback: an order for
// a card grants its days (no diamonds), each day's reward is claimed once on its day, the month
// card's special offer once per purchase, the big card's immediate reward once per purchase, and
// all of it outlives a restart of the server over the same state folder.
#include "tests/tools/gameserver_fixture.h"

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

constexpr const char* kMonthCard = "com.clubsim.tv.m1";
constexpr const char* kBigCard = "com.clubsim.tv.bm1";
constexpr int64_t kDay = 86400;

class MonthCardCallsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(newClub("month-card-player"));
    }


    ts::iapCheck::Response pay(const std::string& product, const std::string& order) {
        ts::iapCheck::Request check;
        check.AppleRequest.__set_OrderGUID(order);
        check.AppleRequest.__set_UserId(userId);
        check.__set_ProductId(product);
        return ask<129>(check);
    }

    std::vector<int8_t> days() {
        const auto status = ask<164>();
        EXPECT_EQ(status.Result, 0);
        if (status.StatusList.empty()) return {};
        EXPECT_EQ(status.StatusList.size(), 1u);
        return status.StatusList.front().OfferStatus;
    }

    bool offerWaits() {
        const auto status = ask<164>();
        return !status.StatusList.empty() && status.StatusList.front().SpecialOfferAvailable;
    }

    ts::claimPaymentPlanRewards::Response claimPlan(bool special) {
        ts::claimPaymentPlanRewards::Request claim;
        claim.__set_Type(1);
        claim.__set_SpecialOffer(special);
        claim.__set_Offer(!special);
        return ask<165>(claim);
    }

    ts::claimBigMonthRewards::Response claimBig(int8_t prize) {
        ts::claimBigMonthRewards::Request claim;
        claim.__set_PrizeType(prize);
        return ask<11>(claim);
    }

    int32_t diamonds() { return ask<0>().UserBase.HardMoney; }

    void nextDay() { clockNow += kDay; }
};

TEST_F(MonthCardCallsTest, TheMonthCardGivesItsDaysEachClaimedOnceOnItsDay) {
    EXPECT_TRUE(days().empty()) << "no card before a purchase";
    EXPECT_EQ(claimPlan(false).Result, -1) << "nothing to claim without a card";
    const int32_t before = diamonds();
    const auto bought = pay(kMonthCard, "order-m1");
    ASSERT_EQ(bought.Result, 0) << bought.Message;
    EXPECT_EQ(bought.ProductId, kMonthCard);
    EXPECT_EQ(bought.HardMoneyBought, 0) << "a card, not diamonds";
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(pay(kMonthCard, "order-m1").Result, 1) << "the same order is credited once";

    std::vector<int8_t> expected(30, 0);
    expected[0] = 1;
    EXPECT_EQ(days(), expected) << "30 days, today's to claim";

    // The special offer: once per purchase (300 diamonds and 5000 coins in the world).
    EXPECT_TRUE(offerWaits());
    const auto offer = claimPlan(true);
    ASSERT_EQ(offer.Result, 0) << offer.Message;
    EXPECT_EQ(offer.Rewards.HardMoney, 300);
    EXPECT_EQ(offer.Rewards.SoftMoney, 5000);
    EXPECT_FALSE(offerWaits());
    EXPECT_EQ(claimPlan(true).Result, -3);

    // Today's reward: once, then refused; the next day the next one.
    const auto today = claimPlan(false);
    ASSERT_EQ(today.Result, 0) << today.Message;
    EXPECT_EQ(today.Rewards.HardMoney, 100);
    EXPECT_EQ(claimPlan(false).Result, -3) << "refused twice";
    EXPECT_EQ(diamonds(), before + 300 + 100);
    expected[0] = 2;
    EXPECT_EQ(days(), expected);
    nextDay();
    nextDay();
    expected[1] = 3;  // a day gone by unclaimed
    expected[2] = 1;
    EXPECT_EQ(days(), expected);
    EXPECT_EQ(claimPlan(false).Result, 0);
    EXPECT_EQ(claimPlan(false).Result, -3);

    // Kept over a restart.
    startServer();
    expected[2] = 2;
    EXPECT_EQ(days(), expected);
    EXPECT_EQ(claimPlan(false).Result, -3);
    EXPECT_FALSE(offerWaits());

    // Bought again while it runs: 30 days more and a new special offer.
    ASSERT_EQ(pay(kMonthCard, "order-m2").Result, 0);
    EXPECT_EQ(days().size(), 60u);
    EXPECT_TRUE(offerWaits());

    // After its last day the card is gone.
    clockNow += 57 * kDay;
    EXPECT_EQ(days().size(), 60u) << "its last day";
    nextDay();
    EXPECT_TRUE(days().empty());
    EXPECT_EQ(claimPlan(false).Result, -1);
}

TEST_F(MonthCardCallsTest, TheBigCardsRewardOnPurchaseAndItsDailyReward) {
    const auto none = ask<10>();
    ASSERT_EQ(none.Result, 0);
    EXPECT_EQ(none.LeftDays, 0);
    EXPECT_EQ(none.IsTodayEnable, 0);
    EXPECT_EQ(none.MonthBrief.AppleKey, kBigCard) << "the card for sale is described";
    EXPECT_EQ(none.FirstItems.HardMoney, 980);
    EXPECT_EQ(none.DayItems.HardMoney, 150);
    const struct {
        int8_t prize;
        int result;
    } before[] = {{0, -1}, {1, -3}, {2, -1}};
    for (const auto& c : before) EXPECT_EQ(claimBig(c.prize).Result, c.result) << int(c.prize);

    const int32_t start = diamonds();
    ASSERT_EQ(pay(kBigCard, "order-b1").Result, 0);
    EXPECT_EQ(diamonds(), start) << "the reward waits for its claim";
    const auto held = ask<10>();
    EXPECT_EQ(held.LeftDays, 30);
    EXPECT_EQ(held.IsTodayEnable, 1);

    // The purchase's reward once.
    const auto first = claimBig(1);
    ASSERT_EQ(first.Result, 0) << first.Message;
    EXPECT_EQ(first.Rewards.HardMoney, 980);
    EXPECT_EQ(claimBig(1).Result, -3);
    // Today's once.
    EXPECT_EQ(claimBig(0).Rewards.HardMoney, 150);
    EXPECT_EQ(claimBig(0).Result, -3);
    EXPECT_EQ(ask<10>().IsTodayEnable, 0);
    EXPECT_EQ(diamonds(), start + 980 + 150);

    // The next day, after a restart: one day fewer, today's to claim again.
    nextDay();
    startServer();
    const auto tomorrow = ask<10>();
    EXPECT_EQ(tomorrow.LeftDays, 29);
    EXPECT_EQ(tomorrow.IsTodayEnable, 1);
    EXPECT_EQ(claimBig(0).Result, 0);
    EXPECT_EQ(claimBig(1).Result, -3) << "the purchase's reward stays taken";

    // A renewal adds its days and a reward of its own.
    ASSERT_EQ(pay(kBigCard, "order-b2").Result, 0);
    EXPECT_EQ(ask<10>().LeftDays, 59);
    EXPECT_EQ(claimBig(1).Result, 0);

    // The last day, then none.
    clockNow += 58 * kDay;
    EXPECT_EQ(ask<10>().LeftDays, 1);
    nextDay();
    EXPECT_EQ(ask<10>().LeftDays, 0);
    EXPECT_EQ(ask<10>().IsTodayEnable, 0);
    EXPECT_EQ(claimBig(0).Result, -1);
}

// The diamond packs' first-purchase bonus: 130 marks every pack open until it is bought; the
// first order of a pack brings its diamonds twice (and its Extra), a later one once; a restart
// keeps what was bought.
TEST_F(MonthCardCallsTest, EachDiamondPacksFirstPurchaseBringsItsBonusOnce) {
    const auto open = ask<130>();
    ASSERT_EQ(open.Result, 0);
    ASSERT_EQ(open.StatusPerProduct.size(), 6u) << "every pack of ShopDef";
    for (const auto& [product, bonus] : open.StatusPerProduct) EXPECT_TRUE(bonus) << product;
    EXPECT_EQ(open.StatusPerProduct.count(kMonthCard), 0u) << "a card is no diamond pack";

    struct Case {
        const char* order;
        int32_t bought, reward;
    } orders[] = {{"order-d2-a", 300, 330}, {"order-d2-b", 300, 30}};
    int32_t held = diamonds();
    for (const Case& c : orders) {
        SCOPED_TRACE(c.order);
        const auto credited = pay("com.clubsim.tv.d2", c.order);
        ASSERT_EQ(credited.Result, 0) << credited.Message;
        EXPECT_EQ(credited.HardMoneyBought, c.bought);
        EXPECT_EQ(credited.HardMoneyReward, c.reward);
        held += c.bought + c.reward;
        EXPECT_EQ(credited.UserBase.HardMoney, held);
        EXPECT_FALSE(ask<130>().StatusPerProduct.at("com.clubsim.tv.d2"));
    }
    startServer();
    const auto after = ask<130>();
    EXPECT_FALSE(after.StatusPerProduct.at("com.clubsim.tv.d2"));
    EXPECT_TRUE(after.StatusPerProduct.at("com.clubsim.tv.d1"));
    EXPECT_EQ(diamonds(), held);
}

}  // namespace
}  // namespace gameservertest
