#pragma once
// The training rooms: the club's rooms side by side in one horizontal list, each drawn in one of
// seven states (locked, can unlock, empty, empty at the top level, player chosen, training,
// finished). The server owns the rooms (getTrainroom, 131, on entry and whenever a running
// training has reached its end); the rows count the trainings down every frame. A room's
// buttons buy it (132), upgrade it (133), start a normal or heavy training (135), finish it at
// once for diamonds (136), cancel it (137) and take the trained player out (138); its player is
// chosen in the picker (MenuChoosePlayerCard), which the server learns only with the start.
//
// Layout "res/uis/ccbTrainingRoom.csb": the list "lstTrainningRoom" (1364 wide, 605 high) and
// the back button "fanhui". Rows "res/uis/ctrls/CtrlTrainingRoomFlat.csb" (timelines "locked",
// "canUnlock", "empty", "emptynoupgrade", "select", "intrainning", "finished"; the buttons three
// levels below the row), the next level's figures "res/uis/ctrls/CtrlRoomEffect.csb", the row's
// player "res/uis/card/CardPlayer.csb".
#include <map>
#include <vector>

#include "Player_types.h"
#include "trainRoomItem_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_ScrollView.h"

namespace engine {
class Node;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuTranningRoom : public MenuCommon, public ScreenOf<ScreenType::MenuTranningRoom> {
public:
    static constexpr const char* kLayout = "res/uis/ccbTrainingRoom.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlTrainingRoomFlat.csb";
    static constexpr const char* kEffectLayout = "res/uis/ctrls/CtrlRoomEffect.csb";
    static constexpr const char* kCardLayout = "res/uis/card/CardPlayer.csb";
    static constexpr int kListCode = 131;
    static constexpr int kBuyCode = 132;
    static constexpr int kUpgradeCode = 133;
    static constexpr int kStartCode = 135;
    static constexpr int kInstantCode = 136;
    static constexpr int kCancelCode = 137;
    static constexpr int kReleaseCode = 138;
    // The confirmations, by dialog id; the parameter is the room.
    enum Dialog { kInstantDialog = 0, kCancelDialog = 1, kBuyDialog = 2, kUpgradeDialog = 3 };
    static constexpr float kViewWidth = 1364.0f;
    static constexpr float kListHeight = 605.0f;
    static constexpr float kRowPitch = 420.0f;
    static constexpr float kFirstRowX = 35.0f;
    // The player-state bit of a card in a training room.
    static constexpr int kTrainingBit = 0x10;
    // The tag of the pulse on a training row's player.
    static constexpr int kPulseTag = 1112;
    // Seconds an instant finish is charged by (each started span costs one unit).
    static constexpr double kInstantSpan = 600.0;

    ~MenuTranningRoom() override;
    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;

    void getTrainingRoomData();
    void updateTrainingRooms(const std::vector<clubsim::structs::structTrainRoomItem>& rooms);
    void updateRoomTrainingInfo();

    void emptyRoom(engine::Node* row, int roomId);
    void selectPlayer(int playerId, engine::Node* row, int roomId);
    void trainingPlayer(int playerId, engine::Node* row, int roomId);
    void finishPlayer(int playerId, engine::Node* row, int roomId);

    void onUnlock(engine::Ref* sender, engine::ui::TouchEventType type);
    void onUpgradeRoom(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSelectPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onNormailTrain(engine::Ref* sender, engine::ui::TouchEventType type);
    void onGhostTrain(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCancel(engine::Ref* sender, engine::ui::TouchEventType type);
    void onInstant(engine::Ref* sender, engine::ui::TouchEventType type);
    void onFinished(engine::Ref* sender, engine::ui::TouchEventType type);
    // The picker's choice for the selected room (nothing is sent).
    void onSelectCallBack(int playerId);

    void setbuttonevent(engine::ui::Button* button);
    void updatePlayers(const std::map<int32_t, clubsim::structs::Player>& players) {
        updatedPlayers = players;
    }
    static int caulateLevelUpNeedExp(int rank, int level);

    // The room's level row, or null (logged) when the table has none for it.
    static const clubsim::structs::structTrainRoomLevel* levelRow(int roomLevel);
    // The instant-finish price before its minimum of 1: each started span of the time left
    // costs one unit. The end time is taken whole (a single-precision end time would be off by
    // up to a minute past 2^30 seconds).
    static int instantPrice(int32_t endTime, double now, int unitCost);
    // The room state's timeline name ("" when the room shows only the common labels).
    static const char* stateAnimation(const clubsim::structs::structTrainRoomItem& room, bool locked);

    const std::vector<clubsim::structs::structTrainRoomItem>& getRooms() const { return rooms; }
    const std::map<int, signed char>& getSavedStates() const { return savedStates; }
    int getSelectedRoom() const { return selectedRoom; }
    engine::ui::ScrollView* getList() const { return list; }
    const LazyList& getPending() const { return pending; }
    keyControl_ScrollView& getFocus() { return focus; }
    // A focused button that a redrawn row hid gives the focus to one the row shows.
    void keepFocusShown();
    // The built row of the room, or null.
    engine::Node* rowOf(int roomId) const;

private:
    void realcreateinfo(const JiLvinfo& entry);
    void showStars(engine::Node* row, int roomLevel);
    void showCommonLabels(engine::Node* row, const clubsim::structs::structTrainRoomItem& room);
    void addPlayerCard(engine::Node* row, int playerId);
    // The room of the selected room id, or null.
    clubsim::structs::structTrainRoomItem* selected();
    // Takes the room id from the button's row; false for anything but a touch end.
    bool pick(engine::Ref* sender, engine::ui::TouchEventType type);
    void startTraining(int mode);
    void send(int code, int roomId);
    void answerList(engine::HttpResponse* response);
    void answerAction(int code, engine::HttpResponse* response);

    std::vector<clubsim::structs::structTrainRoomItem> rooms;
    std::map<int32_t, clubsim::structs::Player> updatedPlayers;
    std::map<int, signed char> savedStates;
    LazyList pending;
    keyControl_ScrollView focus;
    engine::ui::ScrollView* list = nullptr;
    int selectedRoom = -1;
};

}  // namespace tq
