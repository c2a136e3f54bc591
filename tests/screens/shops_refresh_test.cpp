// The refreshing shop against the stand-in game server's world, opened with a list answer as the
// main menu opens it: what a row shows of its offer (the currency icons by priority), the day and
// time of the next refresh with its timer, a purchase and the sold-out row, and a paid refresh.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>

#include "buyRefreshItem_types.h"
#include "framework/StringUtils.h"
#include "platform/engine/Sprite.h"
#include "refreshShop_types.h"
#include "screens/shops/MenuShopRefresh.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using tq::ScreenType;

// The world's pool (tools/gameserver/world/answers/refreshShop.json): the first list shows 1
// five crystals for 30 diamonds, 2 ten skill potions for 500 coins, 3 Nico Ferro for 60
// diamonds, 4 three energy drinks for 800 coins, 5 two striker fragments for 40 diamonds, 6 one
// energy for 300 coins; a paid refresh costs 20 diamonds and shows the pool from its fourth
// offer. A new club holds 300 diamonds and 2000 coins.
constexpr int kStartDiamonds = 300;

std::tm localAt(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    std::time_t at = std::mktime(&t);
    localtime_r(&at, &t);
    return t;
}

class RefreshShopTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(createClub("market-buyer")));
    }

    ts::refreshShop::Response list() {
        ts::refreshShop::Request request;
        request.__set_UserId(user().Id);
        request.__set_ShopType(ts::refreshShop::RefreshShopType::RefreshShopNormal);
        request.__set_RefreshType(ts::refreshShop::RefreshType::RefreshAuto);
        return serve<32>(request);
    }

    // The shop with the answer's list, handed over as the main menu hands it.
    tq::MenuShopRefresh* openShop(const ts::refreshShop::Response& answer) {
        EXPECT_TRUE(
            tq::ScreenCreators::shared().push(ScreenType::MenuShopRefresh, [&](QuorvelLib::Scene* scene) {
                auto* shop = dynamic_cast<tq::RefreshShopEntry*>(scene);
                ASSERT_NE(shop, nullptr);
                shop->setShopType(answer.ShopType);
                shop->setItemMap(answer.Items);
                shop->setRefreshCurrencyType(answer.Currency);
                shop->setRefreshPrice(answer.RefreshPrice);
                shop->setAutoRefreshTime(answer.RefreshTime);
            }));
        untilRunning(top());
        frame();
        return dynamic_cast<tq::MenuShopRefresh*>(top());
    }

    engine::Node* row(size_t i) {
        engine::Node* grid = find("grid");
        return grid && i < grid->getChildren().size() ? grid->getChildren()[i] : nullptr;
    }

    void closeRewards() {
        auto* popup = dynamic_cast<tq::MenuFragResult*>(top());
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(stepUntil([&] { return popup->isCardsAnimDone(); }));
        press(Key::Back);
        untilRunning(top());
    }

    clubsim::structs::Userbase serverUser() {
        ts::getUserGameData::Request request;
        request.__set_UserId(user().Id);
        return serve<1>(request).UserBaseInfo;
    }
};

TEST_F(RefreshShopTest, ARowShowsItsOfferWithTheFirstCurrencyByPriority) {
    struct Case {
        const char* what;
        clubsim::structs::structRewardBrief content;
        int nameText;
        const char* sprite;
        std::string count;  // "" hidden
    };
    auto brief = [](auto set) {
        clubsim::structs::structRewardBrief c;
        set(c);
        return c;
    };
    const Case cases[] = {
        {"crystals first", brief([](auto& c) {
             c.__set_Crystal(3);
             c.__set_SoftMoney(500);
         }),
         17, "crystal", "x3"},
        {"skill potions", brief([](auto& c) {
             c.__set_SkillDrug(2);
             c.__set_HardMoney(9);
         }),
         18, "skillDrug", "x2"},
        {"skill locks", brief([](auto& c) { c.__set_SkillLocker(4); }), 19, "skillLocker", "x4"},
        {"stimulant before energy", brief([](auto& c) {
             c.__set_Stimulant(2);
             c.__set_Energy(5);
         }),
         21, "stateDrug", "x2"},
        {"energy of one shows no count", brief([](auto& c) { c.__set_Energy(1); }), 22, "energy", ""},
        {"souls", brief([](auto& c) { c.__set_BallSoul(7); }), 23, "ballSoul", "x7"},
        {"fragments", brief([](auto& c) { c.__set_Joker(6); }), 24, "joker", "x6"},
        {"experience before diamonds", brief([](auto& c) {
             c.__set_Exp(50);
             c.__set_HardMoney(5);
         }),
         1713, "exp", "x50"},
        {"diamonds before coins", brief([](auto& c) {
             c.__set_HardMoney(5);
             c.__set_SoftMoney(5);
         }),
         20, "HardMoney", "x5"},
    };
    ts::refreshShop::Response answer = list();
    int key = 1;
    std::map<int32_t, clubsim::structs::structRefreshShopItem> items;
    for (const Case& c : cases) {
        clubsim::structs::structRefreshShopItem offer;
        offer.__set_InstanceID(key);
        offer.__set_Price(10);
        offer.__set_Currency(key % 2 ? clubsim::structs::CurrencyType::Diamond
                                     : clubsim::structs::CurrencyType::Coin);
        offer.__set_Content(c.content);
        items[key++] = offer;
    }
    answer.__set_Items(items);
    // The grid has six rows: the rest of the cases go to a second opening.
    for (size_t from = 0; from < std::size(cases); from += 6) {
        std::map<int32_t, clubsim::structs::structRefreshShopItem> page;
        for (size_t i = from; i < from + 6 && i < std::size(cases); ++i)
            page[int32_t(i + 1)] = items[int32_t(i + 1)];
        answer.__set_Items(page);
        tq::MenuShopRefresh* shop = openShop(answer);
        ASSERT_NE(shop, nullptr);
        for (size_t i = from; i < from + 6 && i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.what);
            engine::Node* shown = row(i - from);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getTag(), int(i + 1)) << "the row's tag is the offer's key";
            EXPECT_EQ(textOf("name", shown), text(c.nameText));
            EXPECT_TRUE(seenText(text(c.nameText)));
            EXPECT_EQ(this->shown("count", shown), !c.count.empty());
            if (!c.count.empty()) EXPECT_EQ(textOf("count", shown), c.count);
            auto* icon = dynamic_cast<engine::Sprite*>(find("icon", find("actor", shown)));
            ASSERT_NE(icon, nullptr);
            EXPECT_NE(icon->getTexturePath().find(std::string("/") + c.sprite + ".png"), std::string::npos)
                << icon->getTexturePath();
            auto* price = dynamic_cast<engine::Sprite*>(find("priceicon", shown));
            ASSERT_NE(price, nullptr);
            EXPECT_NE(price->getTexturePath().find((i + 1) % 2 ? "diamond" : "coin"), std::string::npos);
        }
        press(Key::Back);
        EXPECT_NE(top(), shop);
    }
}

TEST_F(RefreshShopTest, TheDayOfTheRefreshCountsCalendarDays) {
    const struct {
        const char* what;
        std::tm now;
        std::tm refresh;
        int word;
    } cases[] = {
        {"the 10th to the 11th", localAt(2027, 3, 10, 12, 0), localAt(2027, 3, 11, 8, 5), 1722},
        {"the 1st to the 2nd", localAt(2027, 3, 1, 23, 0), localAt(2027, 3, 2, 1, 0), 1722},
        {"the same day", localAt(2027, 3, 1, 9, 0), localAt(2027, 3, 1, 21, 0), 1721},
        {"two days", localAt(2027, 3, 14, 9, 0), localAt(2027, 3, 16, 0, 30), 1723},
        {"the 30th to the 4th", localAt(2027, 4, 30, 9, 0), localAt(2027, 5, 4, 9, 0), 1724},
        {"across the year", localAt(2027, 12, 31, 22, 0), localAt(2028, 1, 1, 2, 0), 1722},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tq::MenuShopRefresh::dayWordOf(c.now, c.refresh), c.word);
    }
}

TEST_F(RefreshShopTest, TheNextRefreshShowsItsTimeAndItsTimerAsksForTheNewList) {
    const int now = store().getCurServerTime();
    ts::refreshShop::Response answer = list();
    std::tm at{};
    const std::time_t later = now + 3600;
    localtime_r(&later, &at);
    answer.__set_RefreshTime(int32_t(later));
    tq::MenuShopRefresh* shop = openShop(answer);
    ASSERT_NE(shop, nullptr);
    std::tm today{};
    const std::time_t nowValue = now;
    localtime_r(&nowValue, &today);
    const int word = tq::MenuShopRefresh::dayWordOf(today, at);
    const std::string day =
        word == 1724 ? QuorvelLib::string_format(text(1724).c_str(), at.tm_mday) : text(word);
    EXPECT_TRUE(seenText(QuorvelLib::string_format("%s%2d:%02d", day.c_str(), at.tm_hour, at.tm_min)));
    EXPECT_TRUE(shop->isScheduled(&tq::MenuShopRefresh::refreshTimer));
    EXPECT_EQ(server().count(32), 0u);
    press(Key::Back);

    // A refresh time equal to now: the timer runs out at once and the list is asked for.
    answer.__set_RefreshTime(now);
    shop = openShop(answer);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(stepUntil([&] { return server().count(32) == 1; }));
    ts::refreshShop::Request sent;
    ASSERT_TRUE(server().sent(32)[0].decode(sent));
    EXPECT_EQ(int(sent.RefreshType), int(ts::refreshShop::RefreshType::RefreshAuto));
    EXPECT_EQ(int(sent.ShopType), int(ts::refreshShop::RefreshShopType::RefreshShopNormal));
    settle();
    press(Key::Back);

    // A time already past: the message of an unknown time, and no timer.
    answer.__set_RefreshTime(now - 60);
    shop = openShop(answer);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->isScheduled(&tq::MenuShopRefresh::refreshTimer));
    EXPECT_TRUE(seenText(text(1720)));
}

// A server clock at the bottom of the range and a refresh at the top: the wait is worked out in
// 64 bits, so the timer is set for the longest wait and nothing is asked for.
TEST_F(RefreshShopTest, ARefreshAtTheTopOfTheRangeWaitsTheLongestTime) {
    clubsim::structs::Userbase base = user();
    base.__set_CurServerTime(INT_MIN);
    store().setUserbase(base);
    ASSERT_EQ(store().getCurServerTime(), INT_MIN);
    ts::refreshShop::Response answer = list();
    answer.__set_RefreshTime(INT_MAX);
    tq::MenuShopRefresh* shop = openShop(answer);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isScheduled(&tq::MenuShopRefresh::refreshTimer));
    EXPECT_FALSE(seenText(text(1720))) << "a time to come, not an unknown one";
    wait(2.0);
    EXPECT_EQ(server().count(32), 0u);
}

TEST_F(RefreshShopTest, AnOfferIsBoughtOnceAndAPaidRefreshBringsTheNextList) {
    tq::MenuShopRefresh* shop = openShop(list());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(seenText(text(17)));
    EXPECT_TRUE(seenText("30"));
    EXPECT_TRUE(seenText("Nico Ferro"));
    ASSERT_EQ(shop->getFocusState().curName(), "0");
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_TRUE(seenText(text(1187)));
    EXPECT_TRUE(seenText("Buy Crystals for 30 Diamonds?"));
    world_->holdNext(33);
    press(Key::Enter);
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    ts::buyRefreshItem::Request bought;
    ASSERT_TRUE(server().sent(33)[0].decode(bought));
    closeRewards();
    ASSERT_EQ(top(), shop);
    frame();
    EXPECT_EQ(bought.InstanceID, row(0)->getTag());
    EXPECT_EQ(user().HardMoney, kStartDiamonds - 30);
    EXPECT_EQ(serverUser().HardMoney, kStartDiamonds - 30);
    EXPECT_EQ(user().Crystal, serverUser().Crystal);
    EXPECT_TRUE(seen(find("sellout", row(0)))) << "the row is sold out";
    // A sold-out row says so and sends nothing.
    press(Key::Enter);
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_TRUE(seenText(text(1727)));
    EXPECT_EQ(server().count(33), 1u);
    // The paid refresh: right along the top row to the refresh button.
    press({Key::Right, Key::Right, Key::Right});
    ASSERT_EQ(shop->getFocusState().curName(), "btnRefresh");
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_TRUE(seenText("Refresh the shop for 20 Diamonds?"));
    press(Key::Enter);
    settle();
    frame();
    ts::refreshShop::Request sent;
    ASSERT_TRUE(server().sent(32).back().decode(sent));
    EXPECT_EQ(int(sent.RefreshType), int(ts::refreshShop::RefreshType::RefreshManual));
    EXPECT_EQ(user().HardMoney, kStartDiamonds - 50);
    EXPECT_EQ(serverUser().HardMoney, kStartDiamonds - 50);
    EXPECT_EQ(textOf("name", row(0)), "Energy drink") << "the next list starts further on";
    EXPECT_FALSE(shown("sellout", row(0)));
}

// The coin bar's add button is seen and reached by the remote (up from the top row's last offer,
// between the bag bar and the diamond bar); it opens the coin purchase, which the server credits.
TEST_F(RefreshShopTest, TheCoinBarsAddButtonOpensTheCoinPurchaseByRemote) {
    tq::MenuShopRefresh* shop = openShop(list());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(seen("btnCtrlMoney"));
    ASSERT_EQ(shop->getFocusState().curName(), "0");
    press({Key::Right, Key::Right, Key::Up});
    ASSERT_EQ(shop->getFocusState().curName(), "btnCtrlMoney");
    EXPECT_TRUE(pointerWhollySeen());
    picture("market-coin-button");
    press(Key::Left);
    EXPECT_EQ(shop->getFocusState().curName(), "btncangku");
    press(Key::Right);
    press(Key::Right);
    EXPECT_EQ(shop->getFocusState().curName(), "onAddDiamond");
    press(Key::Left);
    ASSERT_EQ(shop->getFocusState().curName(), "btnCtrlMoney");
    const clubsim::structs::Userbase before = serverUser();
    press(Key::Enter);
    untilRunning(top());
    ASSERT_TRUE(topIs(ScreenType::MenuBuyCoin));
    frame();
    picture("market-coin-purchase");
    tap("btnBuyCoin");
    settle();
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the coins show in the reward popup";
    EXPECT_GT(serverUser().SoftMoney, before.SoftMoney);
    EXPECT_LT(serverUser().HardMoney, before.HardMoney);
}

TEST_F(RefreshShopTest, ShortfallsSendNothingAndAnAnswerDoesNotLowerAShortBalance) {
    user().__set_SoftMoney(100);
    tq::MenuShopRefresh* shop = openShop(list());
    ASSERT_NE(shop, nullptr);
    press(Key::Right);
    ASSERT_EQ(shop->getFocusState().curName(), "1");
    press(Key::Enter);
    ASSERT_NE(dialog(), nullptr) << "500 coins for 100";
    EXPECT_EQ(dialogMessage(), text(161));
    EXPECT_EQ(server().count(33), 0u);
    while (top() != shop) press(Key::Back);
    // Confirmed with the diamonds there, then the local balance drops below the price before the
    // answer: the server's purchase stands, the balance is not lowered below what it holds and
    // no shortfall dialog follows.
    press(Key::Left);
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    user().__set_HardMoney(10);
    press(Key::Enter);
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(user().HardMoney, 10);
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the goods are still shown";
}

}  // namespace
