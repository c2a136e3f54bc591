// The cards' road from a new club's main menu with the remote, against the stand-in world: the
// card draw (the free draw of the second kind and a paid one of the third) and the drawn cards
// sold from its strip, a coin pouch used in the storage, ten pieces of a fragment made a card the
// collection lists, and the world's veteran (past the training rooms' level gate) training a
// card in a room and finishing it at once. A restarted server keeps it all; on a second day the
// free draw is due again.
//
// Which legs the clock can change: the free draw (due again `GachaFreeDuration`, a day, after
// the last) and the training room (the instant finish is priced by the time left). The sale, the
// pouch and the fragments go by no time.
#include <gtest/gtest.h>

#include <set>

#include "inputCDKey_types.h"
#include "screens/cards/MenuChoosePlayerCard.h"
#include "screens/cards/MenuCollection.h"
#include "screens/cards/MenuFragment.h"
#include "screens/cards/MenuGachaNew.h"
#include "screens/cards/MenuStorage.h"
#include "screens/cards/MenuTranningRoom.h"
#include "tests/screens/RoadFixture.h"
#include "ui/MenuNumberSelector.h"
#include "ui/TextFormat.h"

namespace {

namespace ts = clubsim::transport;
using roadtest::Key;

class CardsRoadTest : public roadtest::RoadTest {
protected:
    std::set<int> squadIds() {
        std::set<int> ids;
        for (const auto& entry : serverData().UserTeam.Players) ids.insert(entry.first);
        return ids;
    }

    // The free draw of the second kind and (while the starter's diamonds last, on the first day)
    // a paid draw of the third; the cards sold from the strip for the server's price.
    void drawAndSell(bool paid) {
        auto* screen = openFromHub<tq::MenuGachaNew>("btnGachaDoor");
        ASSERT_NE(screen, nullptr);
        const std::set<int> squad = squadIds();
        const auto before = serverData().UserBaseInfo;
        ASSERT_EQ(user().GachaStatus & 1, 1) << "the free draw is due";
        std::vector<const char*> buttons = {"btnGirl2"};
        if (paid) buttons.push_back("btnGirl3");
        ASSERT_NO_FATAL_FAILURE(drawCards(screen, buttons));
        ASSERT_EQ(screen->getStrip().size(), buttons.size()) << (dialog() ? dialogMessage() : std::string());
        EXPECT_EQ(user().GachaStatus & 1, 0) << "the free draw is used";
        std::vector<int> drawn;
        int price = 0;
        ASSERT_NO_FATAL_FAILURE(sellTheDrawnCards(screen, squad, &drawn, &price));
        ASSERT_EQ(drawn.size(), buttons.size());
        const auto after = serverData();
        EXPECT_EQ(after.UserBaseInfo.HardMoney, before.HardMoney - (paid ? 200 : 0)) << "the free draw is free";
        EXPECT_EQ(after.UserBaseInfo.SoftMoney, before.SoftMoney + price);
        EXPECT_EQ(user().SoftMoney, after.UserBaseInfo.SoftMoney);
        for (int id : drawn) EXPECT_EQ(after.UserTeam.Players.count(id), 0u) << "sold";
        closeAll();
    }

    // One coin pouch of the starter's bag used through the storage's picker.
    void useAPouch() {
        auto* storage = openFromHub<tq::MenuStorage>("btnStorage");
        ASSERT_NE(storage, nullptr);
        const int pouches = goodsOnServer(5005);
        ASSERT_GT(pouches, 0);
        const int coins = serverData().UserBaseInfo.SoftMoney;
        EXPECT_TRUE(seenTextContaining(std::to_string(coins))) << "the coin bar shows the server's coins";
        ASSERT_NO_FATAL_FAILURE(usePouchesInTheStorage(storage, pouches));
        EXPECT_EQ(goodsOnServer(5005), pouches - 1);
        EXPECT_EQ(serverData().UserBaseInfo.SoftMoney, coins + 200);
        EXPECT_EQ(user().SoftMoney, coins + 200);
        closeAll();
    }

    // Ten of the twenty pieces of the gift code's fragment made its card; the collection lists it.
    int makeACardOfPieces() {
        const std::set<int> squad = squadIds();
        auto* screen = openFromHub<tq::MenuFragment>("btnFragment");
        if (!screen) return 0;
        EXPECT_EQ(screen->builtRows(0).size(), 1u) << "the fragment of twenty pieces";
        press({Key::Right, Key::Enter});
        settle();
        EXPECT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << (dialog() ? dialogMessage() : std::string());
        wait(3.0);
        press(Key::Back);
        untilRunning(screen);
        int made = 0;
        for (int id : squadIds())
            if (!squad.count(id)) made = id;
        EXPECT_NE(made, 0) << "a new card in the squad";
        EXPECT_EQ(goodsOnServer(6101), 10);
        auto* collection = openFromHub<tq::MenuCollection>("tujian");
        if (!collection) return made;
        EXPECT_EQ(collection->getCollection().count(made), 1u) << "the collection lists the new card";
        closeAll();
        return made;
    }

    // The veteran's first line-up card trained in the first room for coins, finished at once for
    // diamonds, and out with the experience.
    int trainInARoom() {
        const auto& levels = store().getGlobalVals().AllTrainRoomLevel;
        EXPECT_FALSE(levels.empty());
        if (levels.empty()) return 0;
        const int instantPrice = (levels[0].TimeNeed + 599) / 600 * levels[0].InstUnitCost;
        auto* rooms = openFromHub<tq::MenuTranningRoom>("btnTrainingRoom");
        if (!rooms) return 0;
        const auto before = serverData();
        const int playerId = pickTheFirstCardForTheFirstRoom(rooms);
        if (!playerId) return 0;
        startANormalTraining(rooms);
        finishTheTrainingAtOnce(instantPrice);
        if (HasFatalFailure()) return 0;
        leaveTheFinishedRoom(rooms);
        const auto after = serverData();
        const auto& was = before.UserTeam.Players.at(playerId);
        const auto& now = after.UserTeam.Players.at(playerId);
        EXPECT_TRUE(now.Level > was.Level || now.Exp > was.Exp) << "the card gained experience";
        EXPECT_EQ(after.UserBaseInfo.SoftMoney, before.UserBaseInfo.SoftMoney - levels[0].NormalCost);
        EXPECT_EQ(after.UserBaseInfo.HardMoney, before.UserBaseInfo.HardMoney - instantPrice);
        closeAll();
        return playerId;
    }
};

TEST_P(CardsRoadTest, ANewClubDrawsSellsUsesAndMakesCardsAVeteranTrainsAndARestartedServerKeepsIt) {
    const NewClub club = startNewClub("cards-road");
    // The world's gift code "FRAGMENTS" brings the pieces of a fragment.
    ts::inputCDKey::Request code;
    code.__set_UserId(club.userId);
    code.__set_CDKey("FRAGMENTS");
    ASSERT_EQ(serve<152>(code).Result, 0);
    refreshRecords();

    ASSERT_NO_FATAL_FAILURE(drawAndSell(true));
    ASSERT_NO_FATAL_FAILURE(useAPouch());
    const int made = makeACardOfPieces();
    ASSERT_NE(made, 0);
    const auto newClubKept = serverData();

    const NewClub veteran = veteranClub();
    ASSERT_NO_FATAL_FAILURE(logInTheClub(veteran));
    const int trained = trainInARoom();
    ASSERT_NE(trained, 0);
    const auto veteranKept = serverData();

    ASSERT_NO_FATAL_FAILURE(restartServer(veteran));
    EXPECT_TRUE(serverData().UserTeam.Players.at(trained) == veteranKept.UserTeam.Players.at(trained));
    EXPECT_EQ(serverData().UserBaseInfo.HardMoney, veteranKept.UserBaseInfo.HardMoney);
    auto* rooms = openFromHub<tq::MenuTranningRoom>("btnTrainingRoom");
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->getRooms()[0].TrainPlayerId, 0) << "the room stays empty";
    closeAll();
    ASSERT_NO_FATAL_FAILURE(logInTheClub(club));
    const auto again = serverData();
    EXPECT_EQ(again.UserBaseInfo.SoftMoney, newClubKept.UserBaseInfo.SoftMoney);
    EXPECT_EQ(again.UserBaseInfo.HardMoney, newClubKept.UserBaseInfo.HardMoney);
    EXPECT_TRUE(again.UserBag == newClubKept.UserBag);
    EXPECT_EQ(again.UserTeam.Players.count(made), 1u);
    EXPECT_EQ(again.UserBaseInfo.GachaStatus & 1, 0) << "not due again on the day of the draw";

    if (!GetParam().secondDay) return;
    nextDay();
    EXPECT_EQ(user().GachaStatus & 1, 1) << "a day later the free draw is due again";
    ASSERT_NO_FATAL_FAILURE(drawAndSell(false));
    ASSERT_NO_FATAL_FAILURE(useAPouch());
}

INSTANTIATE_TEST_SUITE_P(Hours, CardsRoadTest, testing::ValuesIn(roadtest::moments()), roadtest::momentName);

}  // namespace
