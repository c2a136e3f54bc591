// The training rooms (MenuTranningRoom.h). Layout "res/uis/ccbTrainingRoom.csb".
#include "screens/cards/MenuTranningRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "buyTrainroom_types.h"
#include "cancelTrain_types.h"
#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getTrainroom_types.h"
#include "instantTrain_types.h"
#include "net/RequestUserData.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "releaseTrainroom_types.h"
#include "screens/cards/MenuChoosePlayerCard.h"
#include "startTrainroom_types.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "upgradeTrainroom_types.h"

namespace tq {

namespace {

namespace ts = clubsim::transport;
using clubsim::structs::structTrainRoomItem;

// Played by pick for every released button that goes through it, before the room is looked up.
constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
constexpr const char* kRoomNumberPicture = "res/images/ui/room/room_ui_0%d.png";
constexpr const char* kRowStar = "res/images/resui/icon/30028.png";
constexpr const char* kLitStar = "res/images/resui/icon/30007.png";
constexpr const char* kDimStar = "res/images/resui/icon/30009.png";
const engine::Vec2 kPointerOffset(100, 0);
// The row's buttons in focus order.
const char* const kButtonNames[] = {"btnUnlock",     "btnFinished", "btnUpgradeRoom", "btnNormalTrain",
                                    "btnGhostTrain", "btnCancel",   "btnInstant",     "btnTrainningPlayer"};
// This also sizes the handler array. A name added without a handler would leave a null member
// pointer in the last slot.
constexpr size_t kButtonsPerRow = sizeof(kButtonNames) / sizeof(kButtonNames[0]);
// SolveConfirmDialogResult goes on only when the dialog reports this code; kCloseButton and
// anything else ends there.
constexpr int kConfirmButton = 10;
constexpr int kCloseButton = 0;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// A layout that has no Text of this name is passed over silently, so the drawing methods can set
// labels without checking for them.
void setLabel(engine::Node* row, const char* name, const std::string& value) {
    if (auto* label = seek<engine::ui::Text>(row, name)) label->setString(value);
}

void setDecimal(engine::Node* row, const char* name, int value) {
    setLabel(row, name, std::to_string(value));
}

// The server's time as the overlay advances it; the store's clock without an overlay.
double serverNow() {
    if (NotificationScene* overlay = NotificationScene::shared()) return overlay->getServerTime();
    return double(data()->getCurServerTime());
}

// True only while the clock runs for the room. Mode 0 with a player means chosen but not started,
// and mode 3 means finished, so updateRoomTrainingInfo skips both.
bool training(const structTrainRoomItem& room) {
    return room.TrainPlayerId >= 1 && (room.TrainMode == 1 || room.TrainMode == 2);
}

// Bit 0x10 is the only one touched; a player's other state bits survive. A value of 0x03 becomes
// 0x13 when marked and 0x03 again when cleared. Marking a player without an entry creates one,
// while clearing such a player adds nothing to the map.
void setBit(std::map<int, signed char>& states, int playerId, bool on) {
    auto found = states.find(playerId);
    if (on) {
        states[playerId] = static_cast<signed char>((found == states.end() ? 0 : found->second) | 0x10);
    } else if (found != states.end()) {
        found->second = static_cast<signed char>(found->second & ~0x10);
    }
}

}  // namespace

MenuTranningRoom::~MenuTranningRoom() {
    // The state lets go of the key manager before it goes.
    focus.shutdown();
}

// Room levels count from 0 and index the table directly. The callers take nullptr as a normal
// result: the labels then show 0, and the button handlers stop before asking for a purchase.
const clubsim::structs::structTrainRoomLevel* MenuTranningRoom::levelRow(int roomLevel) {
    const auto& levels = data()->getGlobalVals().AllTrainRoomLevel;
    if (roomLevel < 0 || size_t(roomLevel) >= levels.size()) {
        engine::log("training room level %d has no AllTrainRoomLevel row", roomLevel);
        return nullptr;
    }
    return &levels[size_t(roomLevel)];
}

// The time left is counted in started spans, so a part of a span costs a whole one: with 2.1 spans
// left and a unit cost of 5, the price is 3 * 5 = 15. At or after the end time the result is zero
// or negative, which onInstant raises to 1.
int MenuTranningRoom::instantPrice(int32_t endTime, double now, int unitCost) {
    const double spans = std::ceil((double(endTime) - now) / kInstantSpan);
    // The product is formed in double and converted by the helper, because a plain cast of a
    // double outside the int range is undefined in C++.
    return saturate32FromDouble(spans * double(unitCost));
}

// The order of the tests decides: a closed room ignores its player and mode, and a room without a
// player counts as empty whatever its mode says. Level 2 is the last one, so an empty room there
// gets the animation without an upgrade. An unknown mode gives an empty name.
const char* MenuTranningRoom::stateAnimation(const structTrainRoomItem& room, bool locked) {
    if (!room.Enabled) return locked ? "locked" : "canUnlock";
    if (room.TrainPlayerId < 1) return room.RoomLevel >= 2 ? "emptynoupgrade" : "empty";
    switch (room.TrainMode) {
        case 0:
            return "select";
        case 1:
        case 2:
            return "intrainning";
        case 3:
            return "finished";
        default:
            return "";
    }
}

// The rank is the row as it stands, while levels start at 1 and are shifted by one: level 1 reads
// column 0, and a level equal to the row's length reads its last column. Anything outside the
// table needs 0.
int MenuTranningRoom::caulateLevelUpNeedExp(int rank, int level) {
    const auto& grid = data()->getGlobalVals().CardExpNeedDef.CardExpNeedGrid;
    if (rank < 0 || size_t(rank) >= grid.size() || level < 1 || size_t(level) > grid[size_t(rank)].size())
        return 0;
    return grid[size_t(rank)][size_t(level - 1)];
}

bool MenuTranningRoom::onInit() {
    loadCSB(kLayout);
    getTrainingRoomData();
    // The list stays null until the first answer reaches updateTrainingRooms. Until then onUpdate
    // stops early and rowOf finds nothing.
    list = nullptr;
    return true;
}

// Sent when the screen opens and again by updateRoomTrainingInfo once a training has run out. No
// subject is kept with the request, because the answer covers all the rooms and not a single one.
void MenuTranningRoom::getTrainingRoomData() {
    ts::getTrainroom::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    sendBinaryRequestone(kListCode, &request, nullptr);
    showWebHint();
}

// Rebuilds the screen's whole list from a fresh set of rooms. The rows are only queued here;
// onUpdate has them built through pending, so rowOf can return null for a room for some time after
// this call.
void MenuTranningRoom::updateTrainingRooms(const std::vector<structTrainRoomItem>& taken) {
    rooms = taken;
    // The focus holds entries that point at the buttons of the old rows, so it has to let go of
    // them before removeAllChildren takes those rows away.
    focus.shutdown();
    list = seek<engine::ui::ScrollView>(getRootNode(), "lstTrainningRoom");
    focus.scrollView = list;
    // The builder reads rooms by the entry's index at the time the row is built, so a row built
    // late shows the room's state of that moment and not the one it was queued with.
    pending.bind(
        list, [this](const JiLvinfo& entry) { realcreateinfo(entry); }, kRowPitch,
        LazyList::Axis::Horizontal);
    if (!list) return;
    list->removeAllChildren();
    // Tells the first closed room from those behind it. For open, closed, closed the keys are 0,
    // 0, 1: the second room plays "canUnlock" and the third "locked".
    bool earlierLocked = false;
    for (size_t i = 0; i < rooms.size(); ++i) {
        pending.add(JiLvinfo{kFirstRowX + kRowPitch * float(i), 0, int(i), earlierLocked ? 1 : 0, 0});
        // Set after the entry is added, so that a closed room does not count itself as an earlier
        // one.
        if (!rooms[i].Enabled) earlierLocked = true;
    }
    // Up to three rooms keep the inner size the list already has. With five rooms the inner width
    // becomes kFirstRowX plus five row pitches.
    if (rooms.size() > 3)
        list->setInnerContainerSize(engine::Size(kFirstRowX + kRowPitch * float(rooms.size()), kListHeight));
}

void MenuTranningRoom::onUpdate(float dt) {
    // Row timelines have applied their states by now; the focus never stays on a hidden button.
    keepFocusShown();
    MenuCommon::onUpdate(dt);
    if (!list) return;
    // Builds queued rows through realcreateinfo. It comes before updateRoomTrainingInfo, so a row
    // built in this frame gets its time and price in the same frame.
    pending.update();
    // A row built now shows its state at once: the focus leaves a button its state hides.
    keepFocusShown();
    updateRoomTrainingInfo();
}

// Rows are found by the tag realcreateinfo gives them. Null means that the row is still queued;
// emptyRoom, selectPlayer, trainingPlayer and finishPlayer then return without drawing, and the
// row picks up the state from rooms when it is built.
engine::Node* MenuTranningRoom::rowOf(int roomId) const {
    if (!list) return nullptr;
    for (engine::Node* child : list->getInnerContainer()->getChildren())
        if (child->getTag() == roomId) return child;
    return nullptr;
}

void MenuTranningRoom::setbuttonevent(engine::ui::Button* button) {
    if (!button) return;
    enableoutline(button);
    // The list still scrolls under a finger that starts on a button.
    button->setSwallowTouches(false);
    // Buttons are registered row by row in the order of kButtonNames, hidden ones included.
    // keepFocusShown deals with those a row's state hides.
    focus.registersimplebutton("", button, kPointerOffset);
}

// Builds one row in a fixed order: buttons and focus first, then the labels common to all states,
// then the state's own animation and labels, and last the tag, the position and the place in the
// list.
void MenuTranningRoom::realcreateinfo(const JiLvinfo& entry) {
    if (entry.index < 0 || size_t(entry.index) >= rooms.size() || !list) return;
    const structTrainRoomItem& room = rooms[size_t(entry.index)];
    engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
    if (!row) return;
    using Handler = void (MenuTranningRoom::*)(engine::Ref*, engine::ui::TouchEventType);
    // Entry b belongs to kButtonNames[b]; a swapped pair would connect a button to another
    // button's action.
    const Handler handlers[kButtonsPerRow] = {
        &MenuTranningRoom::onUnlock,       &MenuTranningRoom::onFinished,    &MenuTranningRoom::onUpgradeRoom,
        &MenuTranningRoom::onNormailTrain, &MenuTranningRoom::onGhostTrain,  &MenuTranningRoom::onCancel,
        &MenuTranningRoom::onInstant,      &MenuTranningRoom::onSelectPlayer};
    for (size_t b = 0; b < kButtonsPerRow; ++b) {
        auto* button = seek<engine::ui::Button>(row, kButtonNames[b]);
        onTouch(button, this, handlers[b]);
        setbuttonevent(button);
    }
    // Holds once per list, after the first row has registered its eight buttons; a second row
    // brings the count to 16. The focus thus starts when it has something to stand on and is not
    // started again by later rows.
    if (focus.getButtons().size() == kButtonsPerRow) focus.initex(this, kPointerOffset);

    // Runs before the state's drawing because trainingPlayer overwrites "currentExp" with the gain
    // of the mode in progress.
    showCommonLabels(row, room);
    if (!room.Enabled) {
        nodeplayanim(kRowLayout, row, stateAnimation(room, entry.key == 1), false);
        if (auto* open = seek<engine::Node>(row, "lblOpenLevel")) {
            // A room that asks for no team level hides the label instead of showing a zero.
            open->setVisible(room.EnableLevel >= 1);
            if (room.EnableLevel >= 1) setLabel(row, "lblOpenLevel", textWith(467, room.EnableLevel));
        }
        setDecimal(row, "lblUnlockCost", room.EnableCost);
    } else if (room.TrainPlayerId < 1) {
        emptyRoom(row, room.RoomId);
    } else if (room.TrainMode == 3) {
        finishPlayer(room.TrainPlayerId, row, room.RoomId);
    } else if (room.TrainMode == 1 || room.TrainMode == 2) {
        trainingPlayer(room.TrainPlayerId, row, room.RoomId);
    } else if (room.TrainMode == 0) {
        selectPlayer(room.TrainPlayerId, row, room.RoomId);
    }
    // The tag leads from a touched button back to its room. It is also used as an index into rooms
    // by selected, and the drawing methods use the room id in the same way, so a room's RoomId
    // must equal its position in the list.
    row->setTag(room.RoomId);
    row->setPosition(engine::Vec2(entry.x, entry.y));
    list->addChild(row);
}

// Level 0 shows one star, level 1 two and level 2 all three, since star k appears from level k on.
void MenuTranningRoom::showStars(engine::Node* row, int roomLevel) {
    for (int k = 0; k < 3; ++k) {
        auto* star = seek<engine::Sprite>(row, QuorvelLib::string_format("trainstar%d", k));
        if (!star) continue;
        star->setVisible(roomLevel >= k);
        if (roomLevel >= k) star->setTexture(kRowStar);
    }
}

void MenuTranningRoom::showCommonLabels(engine::Node* row, const structTrainRoomItem& room) {
    // Room ids count from 0 and the pictures from 1: room 0 uses room_ui_01.png.
    if (auto* number = seek<engine::Sprite>(row, "roomNum"))
        number->setTexture(QuorvelLib::string_format(kRoomNumberPicture, room.RoomId + 1));
    const auto* level = levelRow(room.RoomLevel);
    setLabel(row, "currentExp", QuorvelLib::string_format("+%d", level ? level->NormalExpGot : 0));
    setLabel(row, "currentTime", QuorvelLib::timeSnap2String(level ? level->TimeNeed : 0));
    showStars(row, room.RoomLevel);
}

// Draws an open room without a player, including the preview of the next level. It reads the level
// from rooms, so callers that change a room must store the change before calling.
void MenuTranningRoom::emptyRoom(engine::Node* row, int roomId) {
    if (!row || roomId < 0 || size_t(roomId) >= rooms.size()) return;
    const structTrainRoomItem& room = rooms[size_t(roomId)];
    nodeplayanim(kRowLayout, row, room.RoomLevel >= 2 ? "emptynoupgrade" : "empty", false);
    const auto* level = levelRow(room.RoomLevel);
    setDecimal(row, "lblUpgradeCost", level ? level->UpgradeCost : 0);
    setLabel(row, "currentExp", QuorvelLib::string_format("+%d", level ? level->NormalExpGot : 0));
    auto* next = seek<engine::Node>(row, "phNextLevel");
    if (!next) return;
    // Level 2 is the highest, so the lookup is skipped there and levelRow has nothing to log. A
    // room at level 1 previews row 2, and a room at level 2 hides the preview.
    const auto* nextLevel = room.RoomLevel > 1 ? nullptr : levelRow(room.RoomLevel + 1);
    next->setVisible(nextLevel != nullptr);
    if (!nextLevel) return;
    // The row may be drawn as empty again, after an upgrade or a release; without clearing, the
    // previews would pile up in the holder.
    next->removeAllChildren();
    engine::Node* effect = engine::LayoutLoader::createNode(kEffectLayout);
    if (!effect) return;
    for (int k = 0; k < 3; ++k) {
        // The stars show the level after the upgrade: at level 0 the stars 0 and 1 are lit and
        // star 2 is dim.
        if (auto* star = seek<engine::Sprite>(effect, QuorvelLib::string_format("star%d", k)))
            star->setTexture(k <= room.RoomLevel + 1 ? kLitStar : kDimStar);
    }
    // Integer division gives whole hours, so 7200 shows as 2 and 5400 as 1.
    setLabel(effect, "lblTime", textWith(466, nextLevel->TimeNeed / 3600));
    setDecimal(effect, "lblExp", nextLevel->NormalExpGot);
    next->addChild(effect);
}

void MenuTranningRoom::addPlayerCard(engine::Node* row, int playerId) {
    auto* holder = seek<engine::Node>(row, "cardNode");
    if (!holder) return;
    // A redraw shows the room's current player only.
    holder->removeAllChildren();
    auto& players = data()->getUserTeam().Players;
    auto found = players.find(playerId);
    // The holder has already been cleared at this point, so a player who is not in the team leaves
    // an empty place and not the card of the one before him.
    if (found == players.end()) {
        engine::log("training room player %d is not in the team", playerId);
        return;
    }
    engine::Node* card = engine::LayoutLoader::createNode(kCardLayout);
    if (!card) return;
    card->setContentSize(engine::Size(258, 326));
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holder->addChild(card);
    data()->setPlayerCardDataNew(found->second, card);
}

namespace {

// A player who is not in the team gives 0, so the row reads "Lv.0".
int playerLevel(int playerId) {
    auto& players = GlobalData::sharedGlobalData()->getUserTeam().Players;
    auto found = players.find(playerId);
    return found == players.end() ? 0 : found->second.Level;
}

}  // namespace

// Takes the player as an argument and does not read him from rooms, because onSelectCallBack draws
// the row before it stores him there. Gains and prices of both modes are shown side by side, since
// the mode is chosen from this state.
void MenuTranningRoom::selectPlayer(int playerId, engine::Node* row, int roomId) {
    if (!row || roomId < 0 || size_t(roomId) >= rooms.size()) return;
    nodeplayanim(kRowLayout, row, "select", false);
    addPlayerCard(row, playerId);
    setLabel(row, "lblCrtLevel", QuorvelLib::string_format("Lv.%d", playerLevel(playerId)));
    const auto* level = levelRow(rooms[size_t(roomId)].RoomLevel);
    setDecimal(row, "lblNormalEffect", level ? level->NormalExpGot : 0);
    setDecimal(row, "lblHeavyEffect", level ? level->HeavyExpGot : 0);
    setDecimal(row, "lblNormalTrainCost", level ? level->NormalCost : 0);
    setDecimal(row, "lblGhostCostDiamond", level ? level->HeavyCost : 0);
}

// Takes the gain from the mode stored in rooms, so the mode must be set before the call. The time,
// the bar and the instant price are left to updateRoomTrainingInfo, which refreshes them on every
// update.
void MenuTranningRoom::trainingPlayer(int playerId, engine::Node* row, int roomId) {
    if (!row || roomId < 0 || size_t(roomId) >= rooms.size()) return;
    const structTrainRoomItem& room = rooms[size_t(roomId)];
    nodeplayanim(kRowLayout, row, "intrainning", false);
    addPlayerCard(row, playerId);
    setLabel(row, "lblCrtLevel", QuorvelLib::string_format("Lv.%d", playerLevel(playerId)));
    const auto* level = levelRow(room.RoomLevel);
    const int exp = !level ? 0 : room.TrainMode == 2 ? level->HeavyExpGot : level->NormalExpGot;
    setLabel(row, "lblFinishExp", textWith(468, exp));
    setLabel(row, "currentExp", QuorvelLib::string_format("+%d", exp));
}

// The level and the gain come from the room's record, not from the team's player, so the server's
// record must be in rooms before this is called.
void MenuTranningRoom::finishPlayer(int playerId, engine::Node* row, int roomId) {
    if (!row || roomId < 0 || size_t(roomId) >= rooms.size()) return;
    const structTrainRoomItem& room = rooms[size_t(roomId)];
    nodeplayanim(kRowLayout, row, "finished", false);
    addPlayerCard(row, playerId);
    setLabel(row, "lblCrtLevel", QuorvelLib::string_format("Lv.%d", room.EndLevel));
    // updateRoomTrainingInfo leaves finished rooms alone, so the bar is filled here.
    if (auto* bar = seek<engine::ui::LoadingBar>(row, "progress")) bar->setPercent(100);
    setLabel(row, "lblExpGot", textWith(470, room.ExpGot));
}

// Runs on every update once the first row exists. With TimeNeed 3600, UpdateTime 1000 and a server
// time of 1900, elapsed is 900: the label shows the remaining 2700 and the bar stands at 25
// percent.
void MenuTranningRoom::updateRoomTrainingInfo() {
    if (!list || list->getInnerContainer()->getChildren().empty()) return;
    const double now = serverNow();
    const int whole = saturate32FromDouble(now);
    bool anyDone = false;
    for (const structTrainRoomItem& room : rooms) {
        if (!training(room)) continue;
        const auto* level = levelRow(room.RoomLevel);
        const int need = level ? level->TimeNeed : 0;
        const int elapsed = saturatingSub(whole, room.UpdateTime);
        const bool done = elapsed >= need;
        anyDone = anyDone || done;
        // A row still to be built waits for its drawing; its end still counts for the refresh.
        engine::Node* row = rowOf(room.RoomId);
        if (!row) continue;
        // Capping at the needed time holds the countdown at zero and the bar at 100 once the
        // training has run out, while the refresh is still on its way.
        const int shown = std::min(elapsed, need);
        setLabel(row, "currentTime", QuorvelLib::timeSnap2String(saturatingSub(need, shown)));
        if (auto* bar = seek<engine::ui::LoadingBar>(row, "progress"))
            bar->setPercent(need > 0 ? 100.0f * float(shown) / float(need) : 100.0f);
        // The price uses the time with its fraction, and the room's EndTime rather than UpdateTime
        // plus TimeNeed.
        setDecimal(row, "lblInstantCost", instantPrice(room.EndTime, now, level ? level->InstUnitCost : 0));
        auto* card = seek<engine::Node>(row, "cardNode");
        // The check for a running action with the pulse tag keeps a new heartbeat from being
        // started on the card at every update.
        if (card && !card->getActionByTag(kPulseTag)) QuorvelLib::heartBeat(card);
    }
    // A room that has run out stays in mode 1 or 2 until an answer replaces it, so this condition
    // would hold at every update. The lock count keeps the request from being repeated while
    // another one is pending.
    if (anyDone && getWebLockCount() < 1) getTrainingRoomData();
}

// The pointer leads into rooms and is good only until updateTrainingRooms replaces the vector, so
// it must be fetched anew and not kept across an answer.
structTrainRoomItem* MenuTranningRoom::selected() {
    if (selectedRoom < 0 || size_t(selectedRoom) >= rooms.size()) return nullptr;
    return &rooms[size_t(selectedRoom)];
}

// The common entry of the row buttons' handlers. On true, selectedRoom names the touched row's
// room and selected() is not null, which the handlers rely on when they dereference it unchecked.
// Touch events other than the release change nothing.
bool MenuTranningRoom::pick(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return false;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The buttons sit three levels below the row in the layout, and rowOfButton climbs the same
    // distance. If the layout's nesting changes, both must follow.
    engine::Node* row = button && button->getParent() && button->getParent()->getParent()
                            ? button->getParent()->getParent()->getParent()
                            : nullptr;
    if (!row) return false;
    selectedRoom = row->getTag();
    return selected() != nullptr;
}

void MenuTranningRoom::onUnlock(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!pick(sender, type)) return;
    const structTrainRoomItem& room = *selected();
    if (!checkIsDiamondEnough(room.EnableCost, true)) return;
    // The room goes along as the dialog's parameter and comes back in SolveConfirmDialogResult, so
    // the confirmed action does not depend on selectedRoom at that time.
    ConfirmDialog::confirm(text(233), textWith(459, room.EnableCost), kCloseButton, kConfirmButton, this,
                           kBuyDialog, selectedRoom);
}

void MenuTranningRoom::onUpgradeRoom(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!pick(sender, type)) return;
    // The price of an upgrade stands in the row of the level the room has now, not of the one it
    // will reach. emptyRoom shows the same figure and answerAction deducts it.
    const auto* level = levelRow(selected()->RoomLevel);
    if (!level || !checkIsDiamondEnough(level->UpgradeCost, true)) return;
    ConfirmDialog::confirm(text(233), textWith(458, level->UpgradeCost), kCloseButton, kConfirmButton, this,
                           kUpgradeDialog, selectedRoom);
}

void MenuTranningRoom::onCancel(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!pick(sender, type)) return;
    ConfirmDialog::confirm(text(233), text(461), kCloseButton, kConfirmButton, this, kCancelDialog,
                           selectedRoom);
}

// The price worked out here serves the dialog's text. The request carries just the room, and the
// new balance comes back with the answer.
void MenuTranningRoom::onInstant(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!pick(sender, type)) return;
    const auto* level = levelRow(selected()->RoomLevel);
    if (!level) return;
    int price = instantPrice(selected()->EndTime, serverNow(), level->InstUnitCost);
    // The training may have run out while its row still shows the button; the dialog then names 1
    // and not zero or less.
    if (price <= 0) price = 1;
    // One unit is tested here; the server finds a larger shortage.
    if (!checkIsDiamondEnough(level->InstUnitCost, true)) return;
    ConfirmDialog::confirm(text(233), textWith(460, price), kCloseButton, kConfirmButton, this,
                           kInstantDialog, selectedRoom);
}

void MenuTranningRoom::onNormailTrain(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (pick(sender, type)) startTraining(1);
}

void MenuTranningRoom::onGhostTrain(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (pick(sender, type)) startTraining(2);
}

// Must be called only after pick returned true. Mode 1 is the normal training paid in coins
// (SoftMoney), mode 2 the heavy one paid in diamonds (HardMoney). The room itself is not changed
// here.
void MenuTranningRoom::startTraining(int mode) {
    const structTrainRoomItem& room = *selected();
    // Without a chosen player there is nothing to start: a notice appears and no request is sent.
    if (room.TrainPlayerId < 1) {
        ConfirmDialog::confirm(text(175), text(185), 40, nullptr, 0, 0);
        return;
    }
    const auto* level = levelRow(room.RoomLevel);
    if (!level) return;
    const bool enough =
        mode == 1 ? checkIsCoinEnough(level->NormalCost, true) : checkIsDiamondEnough(level->HeavyCost, true);
    if (!enough) return;
    ts::startTrainroom::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getUserbase().Id);
    request.__set_RoomId(int8_t(selectedRoom));
    request.__set_TrainMode(clubsim::structs::TRAIN_MODE::type(mode));
    request.__set_PlayerId(room.TrainPlayerId);
    // The room and the mode come back with the answer: the mode is the room's only once the
    // server has started the training.
    sendBinaryRequestone(kStartCode, &request,
                         RequestUserData::keepSubject(
                             *this, kStartCode, QuorvelLib::string_format("%d %d", selectedRoom, mode)));
    showWebHint();
}

void MenuTranningRoom::onFinished(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (pick(sender, type)) send(kReleaseCode, selectedRoom);
}

// Sends the actions that need no more than a room. Starting a training has its own path in
// startTraining, because it also carries a mode and a player.
void MenuTranningRoom::send(int code, int roomId) {
    const auto header = data()->makeClientInfo();
    const int32_t user = data()->getUserbase().Id;
    // Every answer names its room, so a second button pressed before it comes does not move it.
    void* room = RequestUserData::keepSubject(*this, code, std::to_string(roomId));
    // The request types share the names of their setters, so a generic lambda fills the common
    // header for each of them.
    auto fill = [&](auto& request) {
        request.__set_ClientInfo(header);
        request.__set_UserId(user);
    };
    switch (code) {
        // This request has no room field filled in. When the answer comes, the room to open is
        // known only from the kept subject.
        case kBuyCode: {
            ts::buyTrainroom::Request request;
            fill(request);
            sendBinaryRequestone(code, &request, room);
            break;
        }
        case kUpgradeCode: {
            ts::upgradeTrainroom::Request request;
            fill(request);
            request.__set_RoomId(int8_t(roomId));
            sendBinaryRequestone(code, &request, room);
            break;
        }
        case kInstantCode: {
            ts::instantTrain::Request request;
            fill(request);
            request.__set_RoomId(int8_t(roomId));
            sendBinaryRequestone(code, &request, room);
            break;
        }
        case kCancelCode: {
            ts::cancelTrain::Request request;
            fill(request);
            request.__set_RoomId(int8_t(roomId));
            sendBinaryRequestone(code, &request, room);
            break;
        }
        case kReleaseCode: {
            ts::releaseTrainroom::Request request;
            fill(request);
            request.__set_RoomId(int8_t(roomId));
            sendBinaryRequestone(code, &request, room);
            break;
        }
        default:
            return;
    }
    showWebHint();
}

// The parameter is the room that was selected when the dialog was opened. The notices pass no
// listener and so do not lead here.
void MenuTranningRoom::SolveConfirmDialogResult(int dialogId, int buttonCode, int param) {
    if (buttonCode != kConfirmButton) return;
    // Indexed by the dialog id, so the dialog constants must number instant, cancel, buy and
    // upgrade as 0 to 3 in that order, with kUpgradeDialog as the last.
    static const int codes[] = {kInstantCode, kCancelCode, kBuyCode, kUpgradeCode};
    if (dialogId < 0 || dialogId > kUpgradeDialog) return;
    QuorvelLib::Director::popScene();
    send(codes[dialogId], param);
}

void MenuTranningRoom::onSelectPlayer(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!pick(sender, type)) return;
    // Until autorelease is called the picker belongs to this function, which is why both failed
    // steps delete it by hand before returning.
    auto* picker = new MenuChoosePlayerCard();
    if (!picker->setInitParams()) {
        delete static_cast<engine::Ref*>(picker);
        return;
    }
    picker->setParentScene(this);
    if (!picker->initChecked()) {
        delete static_cast<engine::Ref*>(picker);
        return;
    }
    picker->autorelease();
    QuorvelLib::Director::pushScene(picker);
}

// Puts the player into the room picked last, on the client only: nothing is sent until
// startTraining. savedStates is not touched here.
void MenuTranningRoom::onSelectCallBack(int playerId) {
    structTrainRoomItem* room = selected();
    if (!room) return;
    if (data()->getUserTeam().Players.count(playerId) == 0) {
        engine::log("training room: player %d is not in the team", playerId);
        return;
    }
    selectPlayer(playerId, rowOf(room->RoomId), room->RoomId);
    auto& states = data()->getPlayerStates();
    // The old player is released before the new one is marked. If the same player is chosen again
    // he therefore ends up marked; in the opposite order he would lose his mark.
    if (room->TrainPlayerId >= 1) setBit(states, room->TrainPlayerId, false);
    room->__set_TrainPlayerId(playerId);
    setBit(states, playerId, true);
    room->__set_TrainMode(0);
    // The row has just switched to its "select" state, which may have hidden the button that had
    // the focus.
    keepFocusShown();
}

void MenuTranningRoom::onBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    // Choosing a player marks him in the shared states at once, before any training starts.
    // Leaving replaces those states with savedStates, which the answers maintain.
    data()->setPlayerStates(savedStates);
    MenuCommon::onBack(sender, type);
}

// The base class sees every response first. Failed ones stop here, so the two answer methods deal
// with completed requests only.
void MenuTranningRoom::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    const int code = requestCode(response);
    if (code == kListCode) {
        // The list answer rebuilds everything, while the action answers below change one room and
        // redraw its row.
        answerList(response);
    } else if (code >= kBuyCode && code <= kReleaseCode && code != 134) {
        answerAction(code, response);
    }
}

void MenuTranningRoom::answerList(engine::HttpResponse* response) {
    hideWebHint();
    ts::getTrainroom::Response answer;
    if (!takeAnswer(response, answer)) return;
    data()->setPlayerStates(answer.PlayersState);
    // A player chosen but not started is the client's alone: he keeps his room and his mark.
    for (const structTrainRoomItem& room : rooms) {
        if (room.TrainPlayerId < 1 || room.TrainMode != 0) continue;
        if (room.RoomId < 0 || size_t(room.RoomId) >= answer.AllTrainRoom.size()) continue;
        answer.AllTrainRoom[size_t(room.RoomId)] = room;
        setBit(answer.PlayersState, room.TrainPlayerId, true);
    }
    // Has to come after the loop above: that loop reads the old rooms, and this call overwrites
    // them with the merged list.
    updateTrainingRooms(answer.AllTrainRoom);
    updatedPlayers = answer.UpdatedPlayers;
    savedStates = answer.PlayersState;
    // serverNow reads the overlay's clock, so the countdowns run on the time that came with these
    // rooms.
    if (NotificationScene* overlay = NotificationScene::shared())
        overlay->setServerTime(answer.CurServerTime);
}

namespace {

// The room (and, for a start, the mode) the request was sent for; -1 when it cannot be read.
int sentRoom(QuorvelLib::Scene& screen, engine::HttpResponse* response, int* mode) {
    // startTraining keeps text such as "2 1", which gives room 2 and mode 1. send keeps just "2":
    // one number is read, which is enough, and the mode is reported as 0.
    const engine::HttpRequest* request = response->getHttpRequest();
    const std::string* sent = request ? RequestUserData::text(screen, request->getUserData()) : nullptr;
    if (!sent) return -1;
    int room = -1;
    int sentMode = 0;
    const int read = std::sscanf(sent->c_str(), "%d %d", &room, &sentMode);
    if (read < 1) return -1;
    if (mode) *mode = sentMode;
    return room;
}

}  // namespace

namespace {

// Climbs as far as pick does, but gives null as soon as a parent is missing.
engine::Node* rowOfButton(engine::Node* button) {
    engine::Node* up = button ? button->getParent() : nullptr;
    up = up ? up->getParent() : nullptr;
    return up ? up->getParent() : nullptr;
}

}  // namespace

// Does nothing while the focused button is shown. Otherwise one pass over the buttons is enough: a
// shown button of the same row is taken at once, and the first shown one of another row is
// remembered in case the row has none.
void MenuTranningRoom::keepFocusShown() {
    const buttonInfo* current = focus.getCurButton();
    if (!current || !current->node || current->node->isVisible()) return;
    // A redrawn row hid the focused button: the focus moves to one the row shows, else to the
    // first one shown.
    engine::Node* row = rowOfButton(current->node);
    // end() stands for "none found yet". If it is still that after the loop, no button is shown
    // and the focus stays where it is.
    auto fallback = focus.getButtons().end();
    for (auto it = focus.getButtons().begin(); it != focus.getButtons().end(); ++it) {
        engine::Node* node = it->second.node;
        if (!node || !node->isVisible()) continue;
        if (rowOfButton(node) == row) {
            focus.setcurbtn(it);
            focus.updata(0);
            return;
        }
        if (fallback == focus.getButtons().end()) fallback = it;
    }
    if (fallback == focus.getButtons().end()) return;
    focus.setcurbtn(fallback);
    focus.updata(0);
}

// Applies the answer to the room the request was sent for, which may no longer be the selected
// one. Each case first checks that the answer could be taken and that the room still exists, and
// leaves everything unchanged if not.
void MenuTranningRoom::answerAction(int code, engine::HttpResponse* response) {
    hideWebHint();

    int mode = 0;
    const int roomId = sentRoom(*this, response, &mode);
    // The destructor runs on every way out, the early returns included, so a redraw in any of the
    // cases is followed by a check of the focus.
    struct Refocus {
        MenuTranningRoom* screen;
        ~Refocus() { screen->keepFocusShown(); }
    } refocus{this};
    auto& base = data()->getUserbase();
    // Looks the room up in the present list. An unreadable subject gives -1 and so null.
    auto roomAt = [this, roomId]() -> structTrainRoomItem* {
        return roomId >= 0 && size_t(roomId) < rooms.size() ? &rooms[size_t(roomId)] : nullptr;
    };
    switch (code) {
        case kBuyCode: {
            ts::buyTrainroom::Response answer;
            if (!takeAnswer(response, answer) || !roomAt()) return;
            structTrainRoomItem& room = *roomAt();
            room.__set_Enabled(true);
            emptyRoom(rowOf(roomId), roomId);
            ConfirmDialog::confirm(text(121), text(462), 40, nullptr, 0, 0);
            // The balance is worked out here from the room's own price, as in the upgrade and
            // start cases; only the instant answer is read for a balance.
            base.__set_HardMoney(balanceAfter(base.HardMoney, room.EnableCost));
            break;
        }
        case kUpgradeCode: {
            ts::upgradeTrainroom::Response answer;
            if (!takeAnswer(response, answer) || !roomAt()) return;
            structTrainRoomItem& room = *roomAt();
            // The level row is fetched and paid before RoomLevel goes up. Taken afterwards, it
            // would charge the next level's price: going from level 0 to 1 costs what row 0 says.
            const auto* level = levelRow(room.RoomLevel);
            base.__set_HardMoney(balanceAfter(base.HardMoney, (level ? level->UpgradeCost : 0)));
            room.__set_RoomLevel(int8_t(room.RoomLevel + 1));
            // The row's own stars are drawn separately because emptyRoom only sets those of the
            // next-level preview.
            showStars(rowOf(roomId), room.RoomLevel);
            emptyRoom(rowOf(roomId), roomId);
            ConfirmDialog::confirm(text(121), text(463), 40, nullptr, 0, 0);
            break;
        }
        case kStartCode: {
            ts::startTrainroom::Response answer;
            if (!takeAnswer(response, answer) || !roomAt()) return;
            structTrainRoomItem& room = *roomAt();
            const auto* level = levelRow(room.RoomLevel);
            // The start and end are set from the client's view of the server time: a start at 1000
            // with a TimeNeed of 3600 ends at 4600.
            const int now = saturate32FromDouble(serverNow());
            // Stored before trainingPlayer is called, which picks the normal or the heavy gain by
            // it.
            room.__set_TrainMode(int8_t(mode));
            room.__set_UpdateTime(now);
            room.__set_EndTime(timeAfter(now, level ? level->TimeNeed : 0));
            trainingPlayer(room.TrainPlayerId, rowOf(roomId), roomId);
            // Once the training has started the mark must outlast the screen, so it goes into the
            // states that onBack restores.
            setBit(savedStates, room.TrainPlayerId, true);
            if (level && mode == 1) base.__set_SoftMoney(balanceAfter(base.SoftMoney, level->NormalCost));
            if (level && mode == 2) base.__set_HardMoney(balanceAfter(base.HardMoney, level->HeavyCost));
            break;
        }
        case kInstantCode: {
            ts::instantTrain::Response answer;
            if (!takeAnswer(response, answer) || !roomAt()) return;
            // Here the server names the balance itself, so the price shown in the dialog is not
            // deducted.
            base.__set_HardMoney(answer.HardMoneyLeft);
            *roomAt() = answer.ThisTrainRoom;
            // Reads the end level and the gain from the record just copied into rooms.
            finishPlayer(roomAt()->TrainPlayerId, rowOf(roomId), roomId);
            break;
        }
        case kCancelCode: {
            ts::cancelTrain::Response answer;
            if (!takeAnswer(response, answer) || !roomAt()) return;
            *roomAt() = answer.ThisTrainRoom;
            finishPlayer(roomAt()->TrainPlayerId, rowOf(roomId), roomId);
            break;
        }
        case kReleaseCode: {
            ts::releaseTrainroom::Response answer;
            if (!takeAnswer(response, answer) || !roomAt()) return;
            // Taken before the room is overwritten by the server's record below, after which the
            // player who left could no longer be read from it.
            const int released = roomAt()->TrainPlayerId;
            // An answer without states is not taken as "nobody is busy": the known states are kept
            // and only the released player's mark is cleared.
            if (!answer.PlayersState.empty()) {
                data()->setPlayerStates(answer.PlayersState);
                savedStates = answer.PlayersState;
            } else {
                setBit(savedStates, released, false);
            }
            auto found = answer.ThisPlayer.find(released);
            // The server's copy of the player replaces the one in the team, so cards drawn from
            // now on show the result of the training.
            if (found != answer.ThisPlayer.end()) data()->getUserTeam().Players[released] = found->second;
            *roomAt() = answer.ThisTrainRoom;
            emptyRoom(rowOf(roomId), roomId);
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
