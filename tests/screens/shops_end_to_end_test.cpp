// The shops from the main menu against the stand-in game server's world, as a player plays them:
// a first diamond purchase ends in the first-deposit reward and lifts the VIP level the VIP screen
// then shows, energy is bought with the diamonds, and a paid order whose confirmation the server
// never processed keeps its receipt in "save1" and is credited once by the overlay's order polling
// after a restart, leaving "save1" empty.
#include <gtest/gtest.h>

#include "net/Iapmgr.h"
#include "platform/android/SdkPort.h"
#include "screens/hub/MenuMain.h"
#include "screens/shops/MenuAddEnergy.h"
#include "screens/shops/MenuShopDiamond.h"
#include "screens/shops/MenuVIP.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using android::SdkMethod;
using android::SdkPort;
using testsupport::Key;
using tq::ScreenType;

class ShopsEndToEndTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        club = createClub("shops-player");
        ASSERT_NO_FATAL_FAILURE(logInClub(club));
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        loadUserGameData();
        ASSERT_TRUE(Iapmgr::getme()->init());
        SdkPort::shared().setHandler(SdkMethod::pay, [](const std::vector<std::optional<std::string>>&) {
            SdkPort::shared().deliverPayResultOnNewThread(R"({"payResult":"true"})").get();
            return std::optional<std::string>("");
        });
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

    void buyRow(tq::MenuShopDiamond* shop, int row) {
        tap(find("btnBuy", shop->rowOf(row)));
        frame();
        frame();
    }

    NewClub club;
    size_t receipts() {
        const auto& all = store().getSavedIAPReceipts().Receipts;
        auto mine = all.find(user().Id);
        return mine == all.end() ? 0 : mine->second.size();
    }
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
    buyRow(shop, 3);
    settle();
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the first-deposit reward";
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

    // The VIP screen shows the new level.
    ASSERT_NO_FATAL_FAILURE(pressFromHub(hub, toVip, "btnvip"));
    ASSERT_NE(dynamic_cast<tq::MenuVIP*>(top()), nullptr);
    EXPECT_TRUE(seenText("VIP等级1"));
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

    // A second purchase whose confirmation the server drops unprocessed: the receipt stays.
    clubsim::gameserver::Fault dropped;
    dropped.drop = true;
    dropped.times = 1;
    faults().set(129, dropped);
    ASSERT_NO_FATAL_FAILURE(pressFromHub(hub, toDiamonds, "jiazuanshi"));
    shop = dynamic_cast<tq::MenuShopDiamond*>(top());
    ASSERT_NE(shop, nullptr);
    buyRow(shop, 0);
    settle();
    frame();
    EXPECT_EQ(receipts(), 1u);
    EXPECT_EQ(serverUser().HardMoney, afterFirst - 10) << "nothing credited yet";

    EXPECT_TRUE(savedFile("save1").find("com.clubsim.tv.d1") != std::string::npos)
        << "the paid order waits in save1 for the overlay's polling";

    // The game and the server start again: the receipt comes back from "save1", the player logs
    // in, and the overlay's polling asks about it (178: paid, not credited) and has it confirmed
    // (129), once.
    startWorld();
    store().setSavedIAPReceipts(clubsim::structs::IapReceipts());
    store().loadConfig();
    ASSERT_NO_FATAL_FAILURE(logInClub(club));
    loadUserGameData();
    ASSERT_EQ(receipts(), 1u);
    tq::NotificationScene* overlay = tq::NotificationScene::shared();
    overlay->setHasLogin(true);
    overlay->resetIAPHeartBeatParam();
    for (int second = 0; second < 60 && receipts() != 0; ++second) {
        frame(1.0f);
        settle();
    }
    ASSERT_EQ(receipts(), 0u) << "asked " << server().count(178) << " times";
    EXPECT_EQ(serverUser().HardMoney, afterFirst - 10 + 60) << "credited once";
    EXPECT_EQ(user().HardMoney, afterFirst - 10 + 60);
    EXPECT_EQ(savedFile("save1").find("com.clubsim.tv.d1"), std::string::npos) << "save1 ends empty";
    const size_t asked = server().count(178);
    for (int second = 0; second < 30; ++second) frame(1.0f);
    settle();
    EXPECT_EQ(server().count(178), asked) << "no order is left to ask about";
}

}  // namespace
