// The training rooms, opened from the main menu's "btnTrainingRoom" by the remote: the seven room
// states, the list width, the countdown and the instant price, the buttons and their answers,
// a refused money test, a chosen player kept across a refresh, the marks written back when the
// screen is left, and the player picker's tabs, badges, places and refusal.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include <string>
#include <vector>

#include "buyTrainroom_types.h"
#include "cancelTrain_types.h"
#include "framework/TimeUtils.h"
#include "getTrainroom_types.h"
#include "instantTrain_types.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "releaseTrainroom_types.h"
#include "screens/cards/MenuChoosePlayerCard.h"
#include "screens/cards/MenuTranningRoom.h"
#include "screens/hub/MenuMain.h"
#include "startTrainroom_types.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/NotificationScene.h"
#include "ui/TextFormat.h"
#include "upgradeTrainroom_types.h"

namespace {

using namespace hubtest;
using clubsim::structs::structTrainRoomItem;
using testsupport::Key;
using tq::MenuChoosePlayerCard;
using tq::MenuTranningRoom;
namespace ts = clubsim::transport;

// A server time past 2^30 seconds, where a single-precision end time would be off.
constexpr int32_t kNow = 1100000060;

structTrainRoomItem room(int id, bool enabled, int level = 0, int player = 0, int mode = 0) {
    structTrainRoomItem r;
    r.__set_RoomId(int8_t(id));
    r.__set_RoomLevel(int8_t(level));
    r.__set_Enabled(enabled);
    r.__set_EnableLevel(int16_t(enabled ? 0 : 15));
    r.__set_EnableCost(int16_t(100 + id));
    r.__set_TrainPlayerId(player);
    r.__set_TrainMode(int8_t(mode));
    return r;
}

structTrainRoomItem trainingRoom(int id, int player, int startedAgo, int mode = 1) {
    structTrainRoomItem r = room(id, true, 0, player, mode);
    r.__set_UpdateTime(kNow - startedAgo);
    r.__set_EndTime(kNow - startedAgo + 3600);
    return r;
}

// A card whose sort value is its level.
clubsim::structs::Player card(int id, int level) {
    clubsim::structs::Player player;
    player.__set_PlayerId(id);
    player.__set_UniqueID(500 + id);
    player.__set_Name("Card " + std::to_string(id));
    player.__set_Level(int16_t(level));
    return player;
}

ts::getTrainroom::Response roomList(const std::vector<structTrainRoomItem>& rooms,
                                    std::map<int32_t, int8_t> states = {}) {
    ts::getTrainroom::Response answer;
    answer.__set_AllTrainRoom(rooms);
    answer.__set_PlayersState(states);
    answer.__set_CurServerTime(kNow);
    return answer;
}

class TrainingTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        user().__set_Level(kTrainroomLimit);
        user().__set_SoftMoney(5000);
        user().__set_HardMoney(300);
        std::vector<clubsim::structs::structTrainRoomLevel> levels(3);
        for (int level = 0; level < 3; ++level) {
            auto& row = levels[size_t(level)];
            row.__set_RoomLevel(int8_t(level));
            row.__set_TimeNeed(3600 * (level + 1));
            row.__set_NormalExpGot(100 * (level + 1));
            row.__set_HeavyExpGot(300 * (level + 1));
            row.__set_NormalCost(500 * (level + 1));
            row.__set_HeavyCost(int16_t(20 * (level + 1)));
            row.__set_UpgradeCost(int16_t(50 * (level + 1)));
            row.__set_InstUnitCost(5);
        }
        store().getGlobalVals().__set_AllTrainRoomLevel(levels);
        clubsim::structs::Userteam team;
        for (int id = 1; id <= 6; ++id) team.Players[id] = card(id, 3 + id);
        store().setUserTeam(team);
        store().setPlayerStates({});
    }

    // The rooms from the hub's "btnTrainingRoom": Right, Up, Right six times from the mode
    // button; the first list answered with the rooms.
    MenuTranningRoom* openRooms(const ts::getTrainroom::Response& answer) {
        if (!hub) hub = openHub();
        hub->getKeyControl().setkeybyname("btnMode");
        frame();
        press({Key::Right, Key::Up});
        for (int i = 0; i < 6; ++i) press(Key::Right);
        EXPECT_EQ(focusName(), "btnTrainingRoom");
        server().answer(MenuTranningRoom::kListCode, answer);
        press(Key::Enter);
        auto* screen = dynamic_cast<MenuTranningRoom*>(top());
        EXPECT_NE(screen, nullptr) << "the hub opens the training rooms itself, not a stand-in";
        if (!screen) return nullptr;
        untilRunning(screen);
        settle();
        frame();
        return screen;
    }
    // Every row built: the list follows the focus, so the remote walks it to the last room.
    void buildAll(MenuTranningRoom* screen) {
        for (int step = 0; step < 30 && !screen->getPending().pending().empty(); ++step) press(Key::Right);
        EXPECT_TRUE(screen->getPending().pending().empty());
    }
    // Presses a row's button with the remote.
    void pressRow(MenuTranningRoom* screen, int roomId, const std::string& button) {
        engine::Node* row = screen->rowOf(roomId);
        ASSERT_NE(row, nullptr);
        engine::Node* node = find(button, row);
        ASSERT_NE(node, nullptr);
        for (const auto& entry : screen->getFocus().getButtons()) {
            if (entry.second.node != node) continue;
            screen->getFocus().setcurbtn(screen->getFocus().getButtons().find(entry.first));
        }
        ASSERT_EQ(focusedNode(), node) << button << " of room " << roomId;
        press(Key::Enter);
        frame();
    }

    tq::MenuMain* hub = nullptr;
};

TEST_F(TrainingTest, EveryRoomShowsItsStateAndTheListWidensPastThreeRooms) {
    struct Case {
        const char* shown;   // the state's own control
        const char* hidden;  // a control of another state
    };
    const Case cases[] = {
        {"btnUpgradeRoom", "btnNormalTrain"},  // empty
        {"topLevel", "btnUpgradeRoom"},        // empty at the top level
        {"btnNormalTrain", "btnUpgradeRoom"},  // a player chosen
        {"btnInstant", "btnFinished"},         // training
        {"btnFinished", "btnInstant"},         // finished
        {"btnUnlock", "lblCrtLevel"},          // the first room not bought
        {"lockArt", "btnUnlock"},              // a room after it
    };
    structTrainRoomItem finished = room(4, true, 1, 5, 3);
    finished.__set_EndLevel(9);
    finished.__set_ExpGot(250);
    MenuTranningRoom* screen =
        openRooms(roomList({room(0, true), room(1, true, 2), room(2, true, 0, 3, 0), trainingRoom(3, 4, 900),
                            finished, room(5, false), room(6, false)}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getList()->getInnerContainerSize().width, 35 + 420 * 7);
    buildAll(screen);
    for (int id = 0; id < 7; ++id) {
        SCOPED_TRACE(id);
        engine::Node* row = screen->rowOf(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getPositionX(), 35 + 420 * id);
        EXPECT_TRUE(shown(cases[id].shown, row));
        EXPECT_FALSE(shown(cases[id].hidden, row));
    }
    // Stars: one at level 0, three at level 2; an empty level-0 room shows the next level's two.
    EXPECT_TRUE(shown("trainstar0", screen->rowOf(0)));
    EXPECT_FALSE(shown("trainstar1", screen->rowOf(0)));
    EXPECT_TRUE(shown("trainstar2", screen->rowOf(1)));
    EXPECT_FALSE(shown("phNextLevel", screen->rowOf(1)));
    EXPECT_EQ(textOf("lblTime", screen->rowOf(0)), tq::textWith(466, 2));
    EXPECT_EQ(textOf("lblExpGot", screen->rowOf(4)), tq::textWith(470, 250));
    EXPECT_EQ(textOf("lblCrtLevel", screen->rowOf(4)), "Lv.9");
    EXPECT_EQ(textOf("lblOpenLevel", screen->rowOf(5)), tq::textWith(467, 15));
    EXPECT_EQ(textOf("lblUnlockCost", screen->rowOf(6)), "106");
    picture("training-rooms");
    screen->getList()->jumpToPercentHorizontal(100);
    frame();
    picture("training-rooms-end");

    // Three rooms keep the list's own width.
    press(Key::Back);
    frame();
    screen = openRooms(roomList({room(0, true), room(1, false), room(2, false)}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getList()->getInnerContainerSize().width, 1364);
    EXPECT_FALSE(shown("btnUnlock", screen->rowOf(2))) << "only the first room not bought can be bought";
}

TEST_F(TrainingTest, TheCountdownShowsTimeLeftProgressAndTheInstantPrice) {
    structTrainRoomItem nearEnd = trainingRoom(1, 2, 0);
    nearEnd.__set_EndTime(kNow + 1799);
    structTrainRoomItem passed = trainingRoom(2, 3, 900);
    passed.__set_EndTime(kNow - 10);
    MenuTranningRoom* screen = openRooms(roomList({trainingRoom(0, 1, 900), nearEnd, passed}));
    ASSERT_NE(screen, nullptr);
    engine::Node* row = screen->rowOf(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf("currentTime", row), QuorvelLib::timeSnap2String(2700));
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find("progress", row));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 25.0f);
    EXPECT_EQ(textOf("lblInstantCost", row), "25") << "2700 s left: five started spans of 5";
    EXPECT_EQ(textOf("lblInstantCost", screen->rowOf(1)), "15")
        << "1799 s left past 2^30: three spans, not the four a rounded end time gives";
    EXPECT_EQ(textOf("lblInstantCost", screen->rowOf(2)), "0");

    // The dialog asks at least one diamond.
    server().forgetSent();
    pressRow(screen, 2, "btnInstant");
    EXPECT_EQ(dialogMessage(), tq::textWith(460, 1));
    pressDialogButton(0);
    frame();
    pressRow(screen, 1, "btnInstant");
    EXPECT_EQ(dialogMessage(), tq::textWith(460, 15));
    picture("training-instant-dialog");
}

// A server clock at the bottom of the range and a training that starts and ends at the top:
// the time left, the elapsed time and the instant price are worked out in 64 bits, saturated.
TEST_F(TrainingTest, TimesAndPricesAtTheEndsOfTheRangeSaturate) {
    auto levels = store().getGlobalVals().AllTrainRoomLevel;
    levels[0].__set_InstUnitCost(INT16_MAX);
    store().getGlobalVals().__set_AllTrainRoomLevel(levels);
    structTrainRoomItem late = room(0, true, 0, 1, 1);
    late.__set_UpdateTime(INT_MAX);
    late.__set_EndTime(INT_MAX);
    ts::getTrainroom::Response answer = roomList({late});
    answer.__set_CurServerTime(INT_MIN);
    MenuTranningRoom* screen = openRooms(answer);
    ASSERT_NE(screen, nullptr);
    engine::Node* row = screen->rowOf(0);
    ASSERT_NE(row, nullptr);
    wait(1.1);
    EXPECT_EQ(textOf("currentTime", row), QuorvelLib::timeSnap2String(INT_MAX));
    EXPECT_EQ(textOf("lblInstantCost", row), "2147483647");
    EXPECT_TRUE(seen(find("lblInstantCost", row)));
    EXPECT_EQ(server().count(MenuTranningRoom::kListCode), 1u) << "a training still to end asks nothing";
}

TEST_F(TrainingTest, ARoomPastItsEndAsksForTheRoomsAgainUntilTheServerEndsIt) {
    structTrainRoomItem over = trainingRoom(0, 1, 4000);
    structTrainRoomItem ended = over;
    ended.__set_TrainMode(3);
    // The opening's answer and the first refresh's still show the training; the second ends it.
    server().answer(MenuTranningRoom::kListCode, roomList({over}));
    server().answer(MenuTranningRoom::kListCode, roomList({over}));
    MenuTranningRoom* screen = openRooms(roomList({ended}));
    ASSERT_NE(screen, nullptr);
    // Each refresh reaches the server in the HTTP worker's own time: step until the second one
    // has arrived and been answered, then give the screen more time to ask again.
    ASSERT_TRUE(stepUntil([this] { return server().count(MenuTranningRoom::kListCode) >= 3; }));
    settle();
    wait(2.0);
    settle();
    frame();
    EXPECT_EQ(server().count(MenuTranningRoom::kListCode), 3u) << "two refreshes, then the room is over";
    EXPECT_TRUE(shown("btnFinished", screen->rowOf(0)));
}

TEST_F(TrainingTest, ARoomPastItsEndOutOfViewStillAsksForTheRooms) {
    // Five rooms fill the view; the sixth, whose training is over, is not built yet.
    std::vector<structTrainRoomItem> rooms;
    for (int id = 0; id < 5; ++id) rooms.push_back(room(id, true));
    rooms.push_back(trainingRoom(5, 1, 4000));
    std::vector<structTrainRoomItem> ended = rooms;
    ended[5].__set_TrainMode(3);
    ended[5].__set_ExpGot(100);
    server().answer(MenuTranningRoom::kListCode, roomList(rooms));
    MenuTranningRoom* screen = openRooms(roomList(ended));
    ASSERT_NE(screen, nullptr);
    settle();
    frame();
    EXPECT_EQ(screen->rowOf(5), nullptr) << "the last room is out of view";
    EXPECT_EQ(server().count(MenuTranningRoom::kListCode), 2u) << "its end asks for the rooms again";
    EXPECT_EQ(screen->getRooms()[5].TrainMode, 3);
    buildAll(screen);
    ASSERT_NE(screen->rowOf(5), nullptr);
    EXPECT_TRUE(shown("btnFinished", screen->rowOf(5)));
    EXPECT_EQ(textOf("lblExpGot", screen->rowOf(5)), tq::textWith(470, 100));
}

// Each button: its dialog (or none), what goes out, and what a successful answer changes.
TEST_F(TrainingTest, EveryButtonSendsItsCallForItsRoomAndTheAnswerAppliesTheCost) {
    structTrainRoomItem finished = room(2, true, 0, 3, 3);
    finished.__set_ExpGot(100);
    const auto rooms =
        roomList({room(0, true), room(1, true, 0, 2, 0), finished, trainingRoom(3, 4, 900), room(4, false)});
    MenuTranningRoom* screen = openRooms(rooms);
    ASSERT_NE(screen, nullptr);
    buildAll(screen);

    struct Case {
        int room;
        const char* button;
        int dialog;  // -1: none
        int code;
        int soft;  // coins and diamonds after the answer
        int hard;
        const char* after;  // a control of the state the row then shows
    };
    const Case cases[] = {
        {4, "btnUnlock", 2, 132, 5000, 196, "btnUpgradeRoom"},
        {0, "btnUpgradeRoom", 3, 133, 5000, 146, "btnUpgradeRoom"},
        {1, "btnNormalTrain", -1, 135, 4500, 146, "btnInstant"},
        {3, "btnCancel", 1, 137, 4500, 146, "btnFinished"},
        {2, "btnFinished", -1, 138, 4500, 146, "btnUpgradeRoom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        server().forgetSent();
        switch (c.code) {
            case 132:
                server().answer(c.code, ts::buyTrainroom::Response());
                break;
            case 133:
                server().answer(c.code, ts::upgradeTrainroom::Response());
                break;
            case 135:
                server().answer(c.code, ts::startTrainroom::Response());
                break;
            case 137: {
                ts::cancelTrain::Response answer;
                structTrainRoomItem cancelled = rooms.AllTrainRoom[3];
                cancelled.__set_TrainMode(3);
                answer.__set_ThisTrainRoom(cancelled);
                server().answer(c.code, answer);
                break;
            }
            case 138: {
                ts::releaseTrainroom::Response answer;
                answer.__set_ThisTrainRoom(room(2, true));
                clubsim::structs::Player trained = card(3, 8);
                answer.ThisPlayer[3] = trained;
                answer.__isset.ThisPlayer = true;
                server().answer(c.code, answer);
                break;
            }
        }
        pressRow(screen, c.room, c.button);
        if (c.dialog >= 0) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialog()->getTag(), c.dialog);
            EXPECT_EQ(server().count(c.code), 0u) << "nothing before the confirmation";
            pressDialogButton(10);
        }
        settle();
        frame();
        ASSERT_EQ(server().count(c.code), 1u);
        if (c.code != 132) {
            ts::cancelTrain::Request request;  // every call with a room has it at field 10
            ASSERT_TRUE(server().sent(c.code).front().decode(request));
            EXPECT_EQ(request.RoomId, c.room);
        }
        EXPECT_EQ(user().SoftMoney, c.soft);
        EXPECT_EQ(user().HardMoney, c.hard);
        EXPECT_TRUE(shown(c.after, screen->rowOf(c.room)));
        if (dialog()) pressDialogButton(40);  // the one-button "done" dialog of a purchase
        frame();
    }
    EXPECT_EQ(screen->getRooms()[0].RoomLevel, 1);
    EXPECT_TRUE(shown("trainstar1", screen->rowOf(0))) << "an upgraded room shows two stars";
    EXPECT_EQ(store().getUserTeam().Players.at(3).Level, 8) << "the released card is the server's";
}

TEST_F(TrainingTest, ARefusedStartLeavesThePlayerChosenAndTheMarksFollowStartsNotChoices) {
    user().__set_SoftMoney(100);
    MenuTranningRoom* screen = openRooms(roomList({room(0, true, 0, 2, 0), room(1, true, 0, 3, 0)}, {}));
    ASSERT_NE(screen, nullptr);
    server().forgetSent();
    pressRow(screen, 0, "btnNormalTrain");
    EXPECT_EQ(server().count(135), 0u) << "500 coins asked, 100 held";
    EXPECT_NE(top(), screen) << "the coin shortage is told";
    press(Key::Back);
    frame();
    EXPECT_EQ(screen->getRooms()[0].TrainMode, 0);
    EXPECT_TRUE(shown("btnNormalTrain", screen->rowOf(0)));

    // The server refuses a heavy start: the room keeps its player, unstarted.
    ts::startTrainroom::Response refused;
    refused.__set_Result(-2);
    refused.__set_Message("This room is in use.");
    server().answer(135, refused);
    pressRow(screen, 0, "btnGhostTrain");
    settle();
    frame();
    EXPECT_EQ(screen->getRooms()[0].TrainMode, 0);
    if (dialog()) pressDialogButton(0);
    frame();
    // Room 1 starts; leaving marks its player, not the one only chosen in room 0.
    server().answer(135, ts::startTrainroom::Response());
    pressRow(screen, 1, "btnGhostTrain");
    settle();
    frame();
    EXPECT_EQ(screen->getRooms()[1].TrainMode, 2);
    EXPECT_EQ(user().HardMoney, 280);
    press(Key::Back);
    frame();
    const auto& states = store().getPlayerStates();
    EXPECT_EQ(states.count(2), 0u);
    ASSERT_EQ(states.count(3), 1u);
    EXPECT_EQ(states.at(3) & 0x10, 0x10);
}

TEST_F(TrainingTest, APlayerChosenInThePickerKeepsHisRoomAcrossARefresh) {
    // Room 1 ends within a second: its refresh comes after the choice.
    structTrainRoomItem ending = trainingRoom(1, 4, 3599);
    MenuTranningRoom* screen = openRooms(roomList({room(0, true), ending}, {{1, 1}}));
    ASSERT_NE(screen, nullptr);
    pressRow(screen, 0, "btnTrainningPlayer");
    auto* picker = dynamic_cast<MenuChoosePlayerCard*>(top());
    ASSERT_NE(picker, nullptr);
    untilRunning(picker);
    frame();
    EXPECT_EQ(picker->getOrder(0), (std::vector<int>{1}));
    EXPECT_EQ(picker->getOrder(1), (std::vector<int>{6, 5, 4, 3, 2})) << "highest sort value first";
    press(Key::Down);
    press(Key::Enter);
    frame();
    press(Key::Right);
    ASSERT_NE(focusedNode(), nullptr);
    EXPECT_EQ(focusedNode()->getName(), "btnCardPlayer");
    press(Key::Enter);
    untilRunning(screen);
    frame();
    EXPECT_EQ(screen->getRooms()[0].TrainPlayerId, 6);
    EXPECT_EQ(store().getPlayerStates().at(6) & 0x10, 0x10);
    EXPECT_TRUE(shown("btnNormalTrain", screen->rowOf(0)));

    structTrainRoomItem ended = ending;
    ended.__set_TrainMode(3);
    server().answer(MenuTranningRoom::kListCode, roomList({room(0, true), ended}, {{1, 1}, {4, 0x10}}));
    wait(2.0);
    settle();
    frame();
    ASSERT_EQ(server().count(MenuTranningRoom::kListCode), 2u);
    EXPECT_EQ(screen->getRooms()[0].TrainPlayerId, 6) << "the choice survives the refresh";
    EXPECT_TRUE(shown("btnNormalTrain", screen->rowOf(0)));
    EXPECT_EQ(store().getPlayerStates().count(6), 0u) << "the store has the server's states";
    EXPECT_EQ(screen->getSavedStates().at(6), 0x10);
    picture("training-chosen");
}

TEST_F(TrainingTest, ThePickerSortsByStateBadgesAndPlacesAndIgnoresACardInARoom) {
    struct Case {
        std::map<int, signed char> states;
        std::vector<int> firstTeam;
        std::vector<float> subYs;  // the store tab's card places, top first
        float subInner;
    };
    const Case cases[] = {
        {{{1, 0x01}, {2, 0x02}, {3, 0x11}}, {3, 2, 1}, {264, 264, 264}, 480},
        {{}, {}, {409, 409, 409, 409, 159, 159}, 625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstTeam.size());
        store().setPlayerStates(c.states);
        MenuTranningRoom* screen = openRooms(roomList({room(0, true)}, {}));
        ASSERT_NE(screen, nullptr);
        store().setPlayerStates(c.states);
        pressRow(screen, 0, "btnTrainningPlayer");
        auto* picker = dynamic_cast<MenuChoosePlayerCard*>(top());
        ASSERT_NE(picker, nullptr);
        untilRunning(picker);
        frame();
        EXPECT_EQ(picker->getOrder(0), c.firstTeam);
        EXPECT_EQ(picker->getGrid(1)->getInnerContainerSize().height, c.subInner);
        std::vector<float> ys;
        for (int i = 0; i < int(picker->getOrder(1).size()); ++i)
            ys.push_back(MenuChoosePlayerCard::cardPosition(i, int(picker->getOrder(1).size())).y);
        EXPECT_EQ(ys, c.subYs);
        if (!c.states.empty()) {
            // The line-up card in a room shows "using" and "locked", not "training", and stays.
            picture("training-picker");
            engine::Node* inRoom = nullptr;
            for (engine::Node* child : picker->getGrid(0)->getInnerContainer()->getChildren())
                if (child->getTag() == 3) inRoom = child;
            ASSERT_NE(inRoom, nullptr);
            EXPECT_TRUE(shown("using", inRoom));
            EXPECT_TRUE(shown("locked", inRoom));
            EXPECT_FALSE(shown("training", inRoom));
            // Both marks and the card's name read: none covers another.
            for (const char* name : {"using", "locked", "name"}) EXPECT_TRUE(seen(find(name, inRoom))) << name;
            press(Key::Right);
            press(Key::Enter);
            frame();
            EXPECT_EQ(top(), picker) << "a card in a room cannot be chosen";
        }
        press(Key::Back);
        untilRunning(screen);
        press(Key::Back);
        frame();
    }
}

}  // namespace
