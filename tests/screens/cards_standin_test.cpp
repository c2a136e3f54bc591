// The card screens against the stand-in game server in-process: a new club's collection lists
// every card of its squad, and lists them again after the server restarts.
#include <gtest/gtest.h>

#include <set>

#include "getIllustrated2_types.h"
#include "getUserGameData_types.h"
#include "inputCDKey_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cards/MenuChoosePlayerCard.h"
#include "screens/cards/MenuCollection.h"
#include "screens/cards/MenuFragment.h"
#include "screens/cards/MenuGachaNew.h"
#include "screens/cards/MenuStorage.h"
#include "screens/cards/MenuTranningRoom.h"
#include "screens/hub/MenuMain.h"
#include "tests/screens/StandInStory.h"
#include "ui/MenuFragResult.h"
#include "ui/MenuNumberSelector.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"
#include "ui/TextFormat.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

class CardsStandInTest : public storytest::StandInStoryTest {
protected:
    // A new club of the world's starter squad and bag, logged in; its records in the store as the
    // login chain leaves them.
    void logIn() {
        ASSERT_NO_FATAL_FAILURE(logInClub(createClub("cards-player")));
        loadBag();
    }
    void loadBag() { store().setBag(loadUserGameData().UserBag); }

    // The collection from the main menu's "tujian" by the remote, its answer handled.
    tq::MenuCollection* openCollection() {
        if (!tq::ScreenCreators::shared().isScreen(top(), tq::ScreenType::MenuMain)) {
            EXPECT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
            untilRunning(top());
            settle();
        }
        // From the hub's first focus, wherever an earlier visit left it.
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        if (!hub) return nullptr;
        hub->getKeyControl().setkeybyname("btnMode");
        frame();
        press({Key::Right, Key::Right, Key::Right});
        EXPECT_EQ(focusName(), "tujian");
        press(Key::Enter);
        auto* screen = dynamic_cast<tq::MenuCollection*>(top());
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        untilRunning(screen);
        settle();
        frame();
        return screen;
    }

    static std::set<int> idsOf(tq::MenuCollection* screen) {
        std::set<int> ids;
        for (const auto& entry : screen->getCollection()) ids.insert(entry.first);
        return ids;
    }
};

TEST_F(CardsStandInTest, TheCollectionListsTheSquadsCardsAndKeepsThemOverARestart) {
    logIn();
    std::set<int> squad;
    for (const auto& entry : store().getUserTeam().Players) squad.insert(entry.first);
    ASSERT_GT(squad.size(), 8u) << "enough cards for the list to grow";

    tq::MenuCollection* screen = openCollection();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(idsOf(screen), squad);
    EXPECT_EQ(screen->getList(0)->getInnerContainerSize().height, 220.0f * float(squad.size() / 4 + 1));
    EXPECT_FALSE(screen->builtCards(0).empty());
    press(Key::Back);
    settle();

    startWorld();
    screen = openCollection();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(idsOf(screen), squad) << "the restarted server lists the same cards";
}

TEST_F(CardsStandInTest, TheServerListsOnlyTheCallersOwnCollection) {
    logIn();
    ts::getIllustrated2::Request own;
    own.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
    const ts::getIllustrated2::Response mine = serve<3>(own);
    EXPECT_EQ(mine.Result, 0) << mine.Message;
    EXPECT_EQ(mine.Players.size(), store().getUserTeam().Players.size());

    ts::getIllustrated2::Request other;
    other.__set_UserId(own.UserId + 1);
    const ts::getIllustrated2::Response refused = serve<3>(other);
    EXPECT_LT(refused.Result, 0);
    EXPECT_TRUE(refused.Players.empty());
}

}  // namespace

namespace {

// The storage from the hub's "btnStorage" against the stand-in world: the server's coins, a
// sponsor card sold (every sponsor card goes for the server's price), an item used through the
// picker, and all of it still so after the server restarts.
TEST_F(CardsStandInTest, TheStorageSellsAndUsesWhatTheServerHoldsAndKeepsItOverARestart) {
    logIn();
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    auto openStorage = [this]() -> tq::MenuStorage* {
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        if (!hub) return nullptr;
        hub->getKeyControl().setkeybyname("btnMode");
        frame();
        press({Key::Right, Key::Right});
        press(Key::Enter);
        auto* storage = dynamic_cast<tq::MenuStorage*>(top());
        if (!storage) return nullptr;
        untilRunning(storage);
        settle();
        frame();
        return storage;
    };
    tq::MenuStorage* storage = openStorage();
    ASSERT_NE(storage, nullptr);
    const int coins = user().SoftMoney;
    EXPECT_TRUE(seenTextContaining(std::to_string(coins))) << "the coin bar shows the server's coins";

    // The sponsor cards (the starter's 5003): sold together.
    storage->setkeybyname("moneyCard");
    press(Key::Enter);
    frame();
    ASSERT_FALSE(storage->builtCards(1).empty());
    // The bag of the game is keyed as the server answers it.
    auto keyOf = [this](int goodsId) {
        for (const auto& entry : store().getBag())
            if (entry.second.Id == goodsId) return entry.first;
        return 0;
    };
    const int sponsors = keyOf(5003);
    ASSERT_NE(sponsors, 0);
    // The goods detail names the goods by its catalogue Id.
    storage->chushougoods(store().getBag().at(sponsors).Id);
    settle();
    EXPECT_EQ(user().SoftMoney, coins + 120) << "the server's price of the stack";
    EXPECT_EQ(keyOf(5003), 0);

    // The coin pouches (5005, three of them, a place each): the picker, two used.
    ASSERT_NO_FATAL_FAILURE(usePouchesInTheStorage(storage, 3, 1));  // one more on the picker
    const int pouches = keyOf(5005);
    ASSERT_NE(pouches, 0);
    const int used = 3 - store().getBag().at(pouches).Quantity;
    EXPECT_GE(used, 1);
    EXPECT_EQ(user().SoftMoney, coins + 120 + 200 * used);
    press(Key::Back);
    settle();

    startWorld();
    loadBag();
    EXPECT_EQ(user().SoftMoney, coins + 120 + 200 * used) << "the restarted server keeps the coins";
    EXPECT_EQ(keyOf(5003), 0);
    ASSERT_NE(keyOf(5005), 0);
    EXPECT_EQ(store().getBag().at(keyOf(5005)).Quantity, 3 - used);
}

}  // namespace

namespace {

// The card draw from the hub's "btnGachaDoor" against the stand-in world: the starter's free
// draw of the second kind and a paid draw of the third bring the server's seeded cards, which
// are sold together from the strip; the diamonds, the free draw and the sale are still so after
// the server restarts.
TEST_F(CardsStandInTest, TheDrawBringsTheServersCardsWhichAreSoldFromTheStripAndKeptOverARestart) {
    logIn();
    store().setGlobalVals(fetchGlobalVals().GlobalVals);
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    auto* hub = dynamic_cast<tq::MenuMain*>(top());
    ASSERT_NE(hub, nullptr);
    hub->getKeyControl().setkeybyname("btnMode");
    frame();
    press({Key::Right, Key::Up, Key::Right});
    ASSERT_EQ(focusName(), "btnGachaDoor");
    press(Key::Enter);
    auto* screen = dynamic_cast<tq::MenuGachaNew*>(top());
    ASSERT_NE(screen, nullptr);
    untilRunning(screen);
    frame();
    const std::set<int> squad = [this] {
        std::set<int> ids;
        for (const auto& entry : store().getUserTeam().Players) ids.insert(entry.first);
        return ids;
    }();
    const int diamonds = user().HardMoney;
    const int coins = user().SoftMoney;
    ASSERT_EQ(user().GachaStatus & 1, 1) << "a new club's free draw is due";

    // The second kind: free. The third: 200 diamonds at its normal price.
    ASSERT_NO_FATAL_FAILURE(drawCards(screen, {"btnGirl2", "btnGirl3"}));
    ASSERT_EQ(screen->getStrip().size(), 2u) << (dialog() ? dialogMessage() : std::string());
    EXPECT_EQ(user().HardMoney, diamonds - 200);
    EXPECT_EQ(user().GachaStatus & 1, 0) << "the free draw is used";
    std::vector<int> drawn;
    int price = 0;
    ASSERT_NO_FATAL_FAILURE(sellTheDrawnCards(screen, squad, &drawn, &price));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(user().SoftMoney, coins + price) << "the server's price of both cards";
    for (int id : drawn) EXPECT_EQ(store().getUserTeam().Players.count(id), 0u);
    press(Key::Back);
    settle();

    startWorld();
    const auto data = loadUserGameData();
    EXPECT_EQ(data.UserBaseInfo.HardMoney, diamonds - 200);
    EXPECT_EQ(data.UserBaseInfo.SoftMoney, coins + price);
    EXPECT_EQ(data.UserBaseInfo.GachaStatus & 1, 0) << "not due again before a day has passed";
    for (int id : drawn) EXPECT_EQ(data.UserTeam.Players.count(id), 0u);
}

}  // namespace

namespace {

// The fragments from the hub's "btnFragment" against the stand-in world, for a club that
// redeemed the fragments' gift code: ten of the twenty pieces of a fragment become its card,
// which the collection lists, and both stay so after the server restarts.
TEST_F(CardsStandInTest, AFragmentBecomesACardTheCollectionListsAndKeepsOverARestart) {
    logIn();
    store().setGlobalVals(fetchGlobalVals().GlobalVals);
    ts::inputCDKey::Request code;
    code.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
    code.__set_CDKey("FRAGMENTS");
    ASSERT_EQ(serve<152>(code).Result, 0);
    loadBag();
    const std::set<int> squad = [this] {
        std::set<int> ids;
        for (const auto& entry : store().getUserTeam().Players) ids.insert(entry.first);
        return ids;
    }();

    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    auto* hub = dynamic_cast<tq::MenuMain*>(top());
    ASSERT_NE(hub, nullptr);
    hub->getKeyControl().setkeybyname("btnMode");
    frame();
    press({Key::Right, Key::Right, Key::Right, Key::Right});
    ASSERT_EQ(focusName(), "btnFragment");
    press(Key::Enter);
    auto* screen = dynamic_cast<tq::MenuFragment*>(top());
    ASSERT_NE(screen, nullptr);
    untilRunning(screen);
    frame();
    ASSERT_EQ(screen->builtRows(0).size(), 1u) << "the fragment of twenty pieces";
    EXPECT_EQ(textOf("num1"), "2");
    EXPECT_EQ(screen->getPending(1).pending().size() + screen->builtRows(1).size(), 2u);

    press({Key::Right, Key::Enter});
    settle();
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr)
        << (dialog() ? dialogMessage() : std::string());
    wait(3.0);
    press(Key::Back);
    untilRunning(screen);
    int made = 0;
    for (const auto& entry : store().getUserTeam().Players) {
        if (!squad.count(entry.first)) made = entry.first;
    }
    ASSERT_NE(made, 0) << "a new card in the team";
    EXPECT_EQ(store().getUserTeam().Players.at(made).UniqueID, 1) << "the fragment's catalogue card";
    EXPECT_EQ(textOf("num1"), "1") << "ten pieces left, one more exchange";
    press(Key::Back);
    settle();

    tq::MenuCollection* collection = openCollection();
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->getCollection().count(made), 1u) << "the collection lists the new card";
    press(Key::Back);
    settle();

    startWorld();
    loadBag();
    EXPECT_EQ(store().getUserTeam().Players.count(made), 1u) << "the restarted server keeps the card";
    int pieces = 0;
    for (const auto& entry : store().getBag())
        if (entry.second.Id == 6101) pieces = entry.second.Quantity;
    EXPECT_EQ(pieces, 10);
}

}  // namespace

namespace {

// The training rooms from the hub's "btnTrainingRoom" for the world's veteran club (past the
// rooms' club level): a line-up card chosen in the picker trains in the first room for coins,
// finishes at once for the diamonds the dialog names and leaves the room with the experience
// the room promised; the card, the coins and the diamonds are the server's, and stay so after the
// server restarts.
TEST_F(CardsStandInTest, APlayerTrainsFinishesAtOnceAndKeepsHisExperienceOverARestart) {
    const NewClub veteran = veteranClub();
    ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(veteran));
    ASSERT_GE(user().Level, store().getGlobalVals().TrainroomLevelLimit);
    const auto& levels = store().getGlobalVals().AllTrainRoomLevel;
    ASSERT_FALSE(levels.empty());
    const int normalCost = levels[0].NormalCost;
    const int gained = levels[0].NormalExpGot;
    // Six started ten minutes of the first level's hour, at its unit price.
    const int instantPrice = (levels[0].TimeNeed + 599) / 600 * levels[0].InstUnitCost;

    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    auto openRooms = [this]() -> tq::MenuTranningRoom* {
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        if (!hub) return nullptr;
        hub->getKeyControl().setkeybyname("btnMode");
        frame();
        press({Key::Right, Key::Up});
        for (int i = 0; i < 6; ++i) press(Key::Right);
        EXPECT_EQ(focusName(), "btnTrainingRoom");
        press(Key::Enter);
        auto* rooms = dynamic_cast<tq::MenuTranningRoom*>(top());
        if (!rooms) return nullptr;
        untilRunning(rooms);
        settle();
        frame();
        return rooms;
    };
    tq::MenuTranningRoom* rooms = openRooms();
    ASSERT_NE(rooms, nullptr);
    ASSERT_EQ(rooms->getRooms().size(), 5u) << "the world's five rooms";
    EXPECT_EQ(rooms->getList()->getInnerContainerSize().width, 2135.0f);
    ASSERT_NE(rooms->rowOf(0), nullptr);
    EXPECT_TRUE(shown("btnTrainningPlayer", rooms->rowOf(0))) << "the first room is open and empty";
    const int coins = user().SoftMoney;
    const int diamonds = user().HardMoney;

    // The picker from the room's player button, above the upgrade button: the focus starts on
    // the first button the empty room shows. The line-up tab's first card.
    EXPECT_EQ(focusedName(), "btnUpgradeRoom");
    const int playerId = pickTheFirstCardForTheFirstRoom(rooms);
    ASSERT_NE(playerId, 0);
    ASSERT_EQ(rooms->getRooms()[0].TrainPlayerId, playerId);
    const clubsim::structs::Player before = store().getUserTeam().Players.at(playerId);

    // A normal training, then at once.
    startANormalTraining(rooms);
    EXPECT_EQ(user().SoftMoney, coins - normalCost);
    ASSERT_NO_FATAL_FAILURE(finishTheTrainingAtOnce(instantPrice));
    EXPECT_EQ(user().HardMoney, diamonds - instantPrice);
    EXPECT_TRUE(shown("btnFinished", rooms->rowOf(0)));
    EXPECT_EQ(textOf("lblExpGot", rooms->rowOf(0)), tq::textWith(470, gained));
    const std::string levelShown = textOf("lblCrtLevel", rooms->rowOf(0));

    // Out of the room with the experience.
    leaveTheFinishedRoom(rooms);
    const clubsim::structs::Player after = store().getUserTeam().Players.at(playerId);
    EXPECT_TRUE(after.Level > before.Level || after.Exp > before.Exp) << "the card gained experience";
    EXPECT_EQ(levelShown, "Lv." + std::to_string(after.Level)) << "the finished room showed the level he left with";
    press(Key::Back);
    settle();
    const auto& states = store().getPlayerStates();
    const auto mark = states.find(playerId);
    EXPECT_TRUE(mark == states.end() || (mark->second & 0x10) == 0) << "the released card is out of the rooms";

    // What the server holds is what the player saw, and so it stays after a restart.
    auto expectServerHolds = [&](const char* when) {
        SCOPED_TRACE(when);
        ts::getUserGameData::Request ask;
        ask.__set_UserId(veteran.userId);
        const ts::getUserGameData::Response data = serve<1>(ask);
        ASSERT_EQ(data.UserTeam.Players.count(playerId), 1u);
        EXPECT_EQ(data.UserTeam.Players.at(playerId).Level, after.Level);
        EXPECT_EQ(data.UserTeam.Players.at(playerId).Exp, after.Exp);
        EXPECT_EQ(data.UserBaseInfo.SoftMoney, coins - normalCost);
        EXPECT_EQ(data.UserBaseInfo.HardMoney, diamonds - instantPrice);
    };
    expectServerHolds("before the restart");
    startWorld();
    expectServerHolds("after the restart");
    loadUserGameData();
    EXPECT_EQ(store().getUserTeam().Players.at(playerId).Exp, after.Exp);
    rooms = openRooms();
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->getRooms()[0].TrainPlayerId, 0) << "the restarted server keeps the room empty";
    EXPECT_TRUE(shown("btnTrainningPlayer", rooms->rowOf(0)));
}

}  // namespace
