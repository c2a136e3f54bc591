// The shops from the main menu against the stand-in game server's world, as a player plays them
// with the remote: a first diamond purchase ends in the first-deposit reward and lifts the VIP
// level the VIP screen then shows, energy is bought with the diamonds, and a paid order whose
// confirmation the server drops unprocessed keeps its receipt in "save1"; the game is then torn
// down and started again on the same save files (the server running on with its state), logs the
// club in through the title and the login chain, and the overlay's order polling has the order
// credited once, leaving "save1" empty.
#include <gtest/gtest.h>

#include "framework/TextManager.h"
#include "net/Iapmgr.h"
#include "net/Server.h"
#include "platform/android/PaymentDialog.h"
#include "platform/android/SdkPort.h"
#include "tools/gameserver/ClientWiring.h"
#include "screens/hub/MenuMain.h"
#include "screens/login/MenuIntro.h"
#include "screens/login/MenuLoginMain.h"
#include "screens/shops/MenuAddEnergy.h"
#include "screens/shops/MenuShopDiamond.h"
#include "screens/shops/MenuVIP.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/TextFormat.h"

namespace {

namespace ts = clubsim::transport;
using android::SdkMethod;
using android::SdkPort;
using testsupport::Key;
using tq::ScreenType;

// The world's products (tools/gameserver/world/config.json): d1 60 diamonds, d4 1280 and 180
// more, each pack's first purchase its diamonds once more (the shop's "x2" mark); the
// first-deposit reward (task 1) gives 100; energy costs 10 diamonds for 60.
constexpr const char* kFirstProduct = "com.clubsim.tv.d1";

class ShopsEndToEndTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        savedLoginServer_ = Iapmgr::getme()->loginServer;
        // The server list the start-up fetches names this server as the game server.
        world_->service.setSelfBase(server().base());
        club = createClub("shops-player");
        ASSERT_NO_FATAL_FAILURE(logInClub(club));
        takeTodaysSignIn();
        // As club creation leaves the device: the club's login in the account store, saved, and
        // the user agreement accepted.
        auto& accounts = store().getAccountSystem();
        accounts.__set_DefaultAccountToken(club.accountToken);
        accounts.ActiveLoginInfo.__set_AccountId("");
        accounts.ActiveLoginInfo.__set_ServerId(club.serverId);
        ASSERT_TRUE(store().saveAccountSystem());
        tq::MenuLoginMain::m_yonghuxieyi = '1';
        std::string account, password;
        ASSERT_TRUE(tq::MenuLoginMain::loadorsaveYonghuxieyi(false, account, password));
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        loadUserGameData();
        ASSERT_TRUE(Iapmgr::getme()->init());
        // The platform asks the player in its own payment dialog, as the desktop host's does.
        clubsim::gameserver::installPaymentDialog();
    }

    void TearDown() override {
        StandInStoryTest::TearDown();
        Iapmgr::getme()->loginServer = savedLoginServer_;
        tq::MenuLoginMain::m_yonghuxieyi = '0';
    }

    clubsim::structs::Userbase serverUser() {
        ts::getUserGameData::Request request;
        request.__set_UserId(user().Id);
        return serve<1>(request).UserBaseInfo;
    }

    // From the hub's first focus to one of the buttons above the mode button, and pressed.
    void pressFromHub(tq::MenuMain* hub, const std::vector<Key>& keys, const char* button) {
        hub->getKeyControl().setkeybyname("btnMode");
        frame();
        for (Key key : keys) press(key);
        ASSERT_EQ(focusName(), button);
        press(Key::Enter);
        untilRunning(top());
        settle();
        frame();
    }

    // The remote along the shop's rows to the row and its buy button pressed; the platform's
    // dialog shows the pack and its price, and the remote answers it (Enter pays, Back gives up);
    // then the frames in which the platform's result is handed over and handled.
    void buyRow(tq::MenuShopDiamond* shop, int row, Key answer = Key::Enter) {
        for (int i = 0; i < row; ++i) press(Key::Right);
        ASSERT_EQ(focusedNode(), find("btnBuy", shop->rowOf(row)));
        const auto& pack = store().getGlobalVals().ShopDef.at(size_t(row));
        press(Key::Enter);
        ASSERT_TRUE(android::PaymentDialog::isShown()) << "the platform asks first";
        EXPECT_EQ(android::PaymentDialog::shownProduct(), pack.AppleKey);
        EXPECT_TRUE(seen("platformPaymentProduct"));
        EXPECT_TRUE(seenTextContaining(std::to_string(pack.Count) + " diamonds"));
        EXPECT_TRUE(seenText(std::to_string(pack.Cost) + " USD")) << "the price";
        EXPECT_EQ(server().count(129), sentChecks) << "nothing paid, nothing checked yet";
        frame();
        EXPECT_TRUE(android::PaymentDialog::isShown()) << "it waits for the player";
        picture("platform-payment-" + pack.AppleKey);
        press(answer);
        EXPECT_FALSE(android::PaymentDialog::isShown());
        frame();
        frame();
        if (answer == Key::Enter) ++sentChecks;
    }
    size_t sentChecks = 0;

    size_t receipts() {
        const auto& all = store().getSavedIAPReceipts().Receipts;
        auto mine = all.find(user().Id);
        return mine == all.end() ? 0 : mine->second.size();
    }

    // The process ends: its scenes go and what it held in memory with them; only the writable
    // folder stays. A new one starts the way the device starts the game: the start-up load
    // reads the save files, the start-up screen asks the server list, and the title's start
    // logs the remembered club in through the login chain, which ends in the hub.
    tq::MenuMain* restartGame(size_t receiptsKept = 1) {
        while (QuorvelLib::Director::s_sceneStack.size() > 1) QuorvelLib::Director::popScene();
        untilRunning(top());
        store().setAccountSystem({});
        store().setUserbase({});
        store().setSavedIAPReceipts({});
        store().setPaymentRewardStatus({});
        store().setGlobalVals({});
        store().setId2ServerList({});
        store().setServerUDID("");
        tq::MenuLoginMain::m_yonghuxieyi = '0';
        tq::MenuMain::initposeserver = false;
        overlay()->setHasLogin(false);
        overlay()->setIAPCheckLocked(0);
        overlay()->resetIAPHeartBeatParam();
        Iapmgr::getme()->loginServer = server().base();
        tq::Server* urls = tq::Server::sharedServer();
        urls->setHostIp("");
        urls->refreshUrls();
        EXPECT_TRUE(store().loadConfig());
        const auto& kept = store().getSavedIAPReceipts().Receipts;
        EXPECT_EQ(kept.count(club.userId) != 0 ? kept.at(club.userId).size() : 0u, receiptsKept)
            << "the paid orders come back from save1";

        EXPECT_NE(open<tq::MenuIntro>(), nullptr);
        if (!stepUntil([this] { return dynamic_cast<tq::MenuLoginMain*>(top()) && running() == top(); })) {
            ADD_FAILURE() << "the title does not come";
            return nullptr;
        }
        EXPECT_EQ(focusName(), "btnStart");
        press(Key::Enter);
        if (!stepUntil([this] { return dialog() != nullptr || topIs(ScreenType::MenuMain); }, 600)) {
            ADD_FAILURE() << "the login chain does not reach the hub";
            return nullptr;
        }
        EXPECT_EQ(dialog(), nullptr) << dialogMessage();
        untilRunning(top());
        settle();
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        // Notices new to this device pop up over the hub first; Back closes them.
        if (hub != nullptr && store().getHasNewAnnouncement()) {
            EXPECT_TRUE(stepUntil([this] { return topIs(ScreenType::MenuAnnouncements); }));
            untilRunning(top());
            press(Key::Back);
            untilRunning(hub);
            settle();
        }
        return hub;
    }

    NewClub club;
    std::string savedLoginServer_;
};

TEST_F(ShopsEndToEndTest, FromTheHubPaidOrdersAreCreditedOnceAndNeverLost) {
    ASSERT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuMain));
    untilRunning(top());
    settle();
    auto* hub = dynamic_cast<tq::MenuMain*>(top());
    ASSERT_NE(hub, nullptr);
    const std::vector<Key> toVip = {Key::Right, Key::Up, Key::Up, Key::Up};
    std::vector<Key> toDiamonds = toVip;
    toDiamonds.insert(toDiamonds.end(), {Key::Right, Key::Right, Key::Right});

    // The first purchase: 1280 diamonds, 180 more and 1280 for the pack's first purchase, then
    // the first-deposit reward.
    ASSERT_NO_FATAL_FAILURE(pressFromHub(hub, toDiamonds, "jiazuanshi"));
    auto* shop = dynamic_cast<tq::MenuShopDiamond*>(top());
    ASSERT_NE(shop, nullptr);
    const int start = user().HardMoney;
    ASSERT_NO_FATAL_FAILURE(buyRow(shop, 3));
    settle();
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the first-deposit reward";
    EXPECT_FALSE(store().getGifts()[1].CanReceive) << "task 1 is claimed";
    // Once its cards are dealt, OK closes it.
    auto* popup = dynamic_cast<tq::MenuFragResult*>(top());
    ASSERT_TRUE(stepUntil([popup] { return popup->isCardsAnimDone(); }, 300, 0.1f));
    press(Key::Enter);
    frame();
    EXPECT_EQ(top(), shop);
    const int afterFirst = start + 1460 + 1280 + 100;
    EXPECT_EQ(user().HardMoney, afterFirst);
    EXPECT_TRUE(seenText(std::to_string(afterFirst)));
    EXPECT_EQ(serverUser().HardMoney, afterFirst);
    EXPECT_EQ(receipts(), 0u);
    press(Key::Back);
    settle();
    EXPECT_EQ(top(), hub);
    EXPECT_TRUE(seenText(std::to_string(afterFirst))) << "the hub's diamond bar";

    // The VIP screen shows the new level.
    ASSERT_NO_FATAL_FAILURE(pressFromHub(hub, toVip, "btnvip"));
    ASSERT_NE(dynamic_cast<tq::MenuVIP*>(top()), nullptr);
    EXPECT_TRUE(seenText("VIP level 1"));
    press(Key::Back);
    settle();

    // Energy for the diamonds.
    std::vector<Key> toEnergy = toVip;
    toEnergy.push_back(Key::Right);
    const int energy = user().Energy;
    ASSERT_NO_FATAL_FAILURE(pressFromHub(hub, toEnergy, "jiatili"));
    ASSERT_NE(dynamic_cast<tq::MenuAddEnergy*>(top()), nullptr);
    press(Key::Enter);
    settle();
    frame();
    EXPECT_EQ(top(), hub);
    EXPECT_EQ(user().Energy, energy + 60);
    EXPECT_EQ(user().HardMoney, afterFirst - 10);
    EXPECT_EQ(serverUser().HardMoney, afterFirst - 10);

    // A second purchase whose confirmation the server drops unprocessed: the receipt stays.
    clubsim::gameserver::Fault dropped;
    dropped.drop = true;
    dropped.times = 1;
    faults().set(129, dropped);
    ASSERT_NO_FATAL_FAILURE(pressFromHub(hub, toDiamonds, "jiazuanshi"));
    shop = dynamic_cast<tq::MenuShopDiamond*>(top());
    ASSERT_NE(shop, nullptr);
    ASSERT_NO_FATAL_FAILURE(buyRow(shop, 0));
    settle();
    frame();
    EXPECT_EQ(server().count(129), 2u) << "the second check went out";
    EXPECT_EQ(receipts(), 1u);
    EXPECT_EQ(serverUser().HardMoney, afterFirst - 10) << "nothing credited yet";
    EXPECT_NE(savedFile("save1").find(kFirstProduct), std::string::npos)
        << "the paid order waits in save1 for the overlay's polling";

    // The game starts again on the same writable folder; the receipt comes back from "save1".
    server().forgetSent();
    tq::MenuMain* again = restartGame();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(user().Id, club.userId);
    EXPECT_EQ(user().HardMoney, afterFirst - 10) << "the login chain's record: not yet credited";

    // The overlay's polling asks about the order (178: paid, not credited) and has it confirmed
    // (129), once.
    for (int second = 0; second < 60 && receipts() != 0; ++second) {
        frame(1.0f);
        settle();
    }
    ASSERT_EQ(receipts(), 0u) << "asked " << server().count(178) << " times";
    EXPECT_EQ(server().count(129), 1u);
    // 60 diamonds and 60 more, the first purchase of d1.
    EXPECT_EQ(serverUser().HardMoney, afterFirst - 10 + 120) << "credited once";
    EXPECT_EQ(user().HardMoney, afterFirst - 10 + 120);
    EXPECT_EQ(selfMessage(overlay()), tq::textWith(28, 120)) << "the overlay tells the diamonds credited";
    frame();
    EXPECT_EQ(top(), again);
    EXPECT_TRUE(seenText(std::to_string(afterFirst - 10 + 120))) << "the hub's diamond bar follows";
    EXPECT_EQ(savedFile("save1").find(kFirstProduct), std::string::npos) << "save1 ends empty";
    store().setSavedIAPReceipts({});
    ASSERT_TRUE(store().loadConfig());
    EXPECT_EQ(receipts(), 0u) << "nothing comes back from save1";
    const size_t asked = server().count(178);
    for (int second = 0; second < 30; ++second) frame(1.0f);
    settle();
    EXPECT_EQ(server().count(178), asked) << "no order is left to ask about";
    EXPECT_EQ(serverUser().HardMoney, afterFirst - 10 + 120) << "and nothing credited twice";
}

// The diamond shop's first-purchase mark as the login chain has it from the server (130): on
// every pack of a new club; a pack bought by the remote (its diamonds twice) loses it, and after
// the server and the game start again only that pack shows none.
TEST_F(ShopsEndToEndTest, TheFirstPurchaseMarkFollowsThePacksTheServerCredited) {
    tq::MenuMain* hub = restartGame(0);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(stepUntil([this] { return !focusName().empty(); })) << "the hub takes the keys";
    EXPECT_EQ(server().count(130), 1u) << "the login chain asks for the marks";
    const std::vector<Key> toDiamonds = {Key::Right, Key::Up, Key::Up, Key::Up, Key::Right, Key::Right, Key::Right};
    ASSERT_NO_FATAL_FAILURE(pressFromHub(hub, toDiamonds, "jiazuanshi"));
    auto* shop = dynamic_cast<tq::MenuShopDiamond*>(top());
    ASSERT_NE(shop, nullptr);
    // The four rows wholly in view (the fifth stands at the list's edge).
    for (int row = 0; row < 4; ++row) EXPECT_TRUE(seen(find("firstTime", shop->rowOf(row)))) << row;
    EXPECT_TRUE(seenText("60")) << "the mark leaves the pack's figures seen";
    picture("shop-diamond-first-purchase-marks");

    const int start = user().HardMoney;
    ASSERT_NO_FATAL_FAILURE(buyRow(shop, 0));
    settle();
    frame();
    auto* popup = dynamic_cast<tq::MenuFragResult*>(top());
    ASSERT_NE(popup, nullptr) << "the first-deposit reward";
    ASSERT_TRUE(stepUntil([popup] { return popup->isCardsAnimDone(); }, 300, 0.1f));
    press(Key::Enter);
    frame();
    ASSERT_EQ(top(), shop);
    EXPECT_EQ(user().HardMoney, start + 60 + 60 + 100) << "the pack's diamonds twice, and task 1";
    EXPECT_EQ(serverUser().HardMoney, start + 60 + 60 + 100);
    EXPECT_FALSE(seen(find("firstTime", shop->rowOf(0))));
    EXPECT_TRUE(seen(find("firstTime", shop->rowOf(1))));
    press(Key::Back);
    settle();

    startWorld();
    world_->service.setSelfBase(server().base());
    hub = restartGame(0);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(stepUntil([this] { return !focusName().empty(); }));
    ASSERT_NO_FATAL_FAILURE(pressFromHub(hub, toDiamonds, "jiazuanshi"));
    shop = dynamic_cast<tq::MenuShopDiamond*>(top());
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shown("firstTime", shop->rowOf(0))) << "bought before the restart";
    for (int row = 1; row < 4; ++row) EXPECT_TRUE(seen(find("firstTime", shop->rowOf(row)))) << row;
}

// The platform's payment dialog given up with Back: the game is told the payment was not made
// (its failure box), nothing is saved, checked or credited; the next pack, confirmed, is.
TEST_F(ShopsEndToEndTest, APaymentGivenUpInThePlatformsDialogCostsNothing) {
    ASSERT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuMain));
    untilRunning(top());
    settle();
    auto* hub = dynamic_cast<tq::MenuMain*>(top());
    ASSERT_NE(hub, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        pressFromHub(hub, {Key::Right, Key::Up, Key::Up, Key::Up, Key::Right, Key::Right, Key::Right}, "jiazuanshi"));
    auto* shop = dynamic_cast<tq::MenuShopDiamond*>(top());
    ASSERT_NE(shop, nullptr);
    const int start = user().HardMoney;
    ASSERT_NO_FATAL_FAILURE(buyRow(shop, 1, Key::Back));
    settle();
    frame();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_TRUE(seenText(QuorvelLib::fixedText("购买失败!")));
    EXPECT_TRUE(logged("failed,MenuShopDiamond,reason,cancel")) << "the platform's cancel result";
    EXPECT_EQ(server().count(129), 0u);
    EXPECT_EQ(receipts(), 0u);
    EXPECT_EQ(savedFile("save1").find("com.clubsim.tv.d2"), std::string::npos) << "nothing saved";
    EXPECT_EQ(serverUser().HardMoney, start);
    press(Key::Enter);
    frame();
    ASSERT_EQ(top(), shop);
    picture("shop-diamond-after-cancel");

    // The same pack again, confirmed: 300 diamonds, 30 more and 300 for its first purchase, and
    // the first deposit's 100.
    press(Key::Left);
    ASSERT_NO_FATAL_FAILURE(buyRow(shop, 1));
    settle();
    frame();
    EXPECT_EQ(server().count(129), 1u);
    EXPECT_EQ(serverUser().HardMoney, start + 630 + 100);
    EXPECT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the first-deposit reward";
}

}  // namespace
