// The shops from the main menu against the stand-in game server's world, as a player plays them
// with the remote: a first diamond purchase ends in the first-deposit reward and lifts the VIP
// level the VIP screen then shows, energy is bought with the diamonds, and a paid order whose
// confirmation the server drops unprocessed keeps its receipt in "save1"; the game is then torn
// down and started again on the same save files (the server running on with its state), logs the
// club in through the title and the login chain, and the overlay's order polling has the order
// credited once, leaving "save1" empty.
#include <gtest/gtest.h>

#include "net/Iapmgr.h"
#include "net/Server.h"
#include "platform/android/SdkPort.h"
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
// more; the first-deposit reward (task 1) gives 100; energy costs 10 diamonds for 60.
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
        SdkPort::shared().setHandler(SdkMethod::pay, [](const std::vector<std::optional<std::string>>&) {
            SdkPort::shared().deliverPayResultOnNewThread(R"({"payResult":"true"})").get();
            return std::optional<std::string>("");
        });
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

    // The remote along the shop's rows to the row, and its buy button pressed; then the frames
    // in which the platform's result is handed over and handled.
    void buyRow(tq::MenuShopDiamond* shop, int row) {
        for (int i = 0; i < row; ++i) press(Key::Right);
        ASSERT_EQ(focusedNode(), find("btnBuy", shop->rowOf(row)));
        press(Key::Enter);
        frame();
        frame();
    }

    size_t receipts() {
        const auto& all = store().getSavedIAPReceipts().Receipts;
        auto mine = all.find(user().Id);
        return mine == all.end() ? 0 : mine->second.size();
    }

    // The process ends: its scenes go and what it held in memory with them; only the writable
    // folder stays. A new one starts the way the device starts the game: the start-up load
    // reads the save files, the start-up screen asks the server list, and the title's start
    // logs the remembered club in through the login chain, which ends in the hub.
    tq::MenuMain* restartGame() {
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
        EXPECT_TRUE(kept.count(club.userId) != 0 && kept.at(club.userId).size() == 1u)
            << "the paid order comes back from save1";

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
        return dynamic_cast<tq::MenuMain*>(top());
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

    // The first purchase: 1280 diamonds and 180 more, then the first-deposit reward.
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
    const int afterFirst = start + 1460 + 100;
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
    EXPECT_EQ(serverUser().HardMoney, afterFirst - 10 + 60) << "credited once";
    EXPECT_EQ(user().HardMoney, afterFirst - 10 + 60);
    EXPECT_EQ(selfMessage(overlay()), tq::textWith(28, 60)) << "the overlay tells the diamonds credited";
    frame();
    EXPECT_EQ(top(), again);
    EXPECT_TRUE(seenText(std::to_string(afterFirst - 10 + 60))) << "the hub's diamond bar follows";
    EXPECT_EQ(savedFile("save1").find(kFirstProduct), std::string::npos) << "save1 ends empty";
    store().setSavedIAPReceipts({});
    ASSERT_TRUE(store().loadConfig());
    EXPECT_EQ(receipts(), 0u) << "nothing comes back from save1";
    const size_t asked = server().count(178);
    for (int second = 0; second < 30; ++second) frame(1.0f);
    settle();
    EXPECT_EQ(server().count(178), asked) << "no order is left to ask about";
    EXPECT_EQ(serverUser().HardMoney, afterFirst - 10 + 60) << "and nothing credited twice";
}

}  // namespace
