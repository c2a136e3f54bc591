// The line-up screen (MenuFormation.h): board, cards, selection, swaps, the upload and its
// answer. Layout "res/uis/ccbTeamManage.csb".
#include "screens/squad/MenuFormation.h"

#include <algorithm>
#include <cmath>

#include "framework/Director.h"
#include "framework/QvrlDraggable.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "updateFormation_types.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

// A click sound for the handlers that go through clicked(). Selecting a card on the board does not
// play it.
constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kButtonPointer(100, 0);
const engine::Vec2 kCardPointer(150, 50);
// Where the popup goes, in the pressed card button's local space.
const engine::Vec2 kPopupAtCard(250, 250);
// Applied to the card whose popup is open and kept while a swap partner is being picked. The swap,
// the replacement and back() each set the scale to 1.0 again.
constexpr float kSelectedScale = 1.2f;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// Type 1 selects the champion line-ups and every other value the user team's own. The result is a
// reference into the global data, so a write through it changes the stored line-ups directly.
std::map<int, clubsim::structs::TeamFormation>& storeOfType() {
    if (data()->getCurFormationType() == 1) return data()->getChampionFormation().formationList;
    return data()->getUserTeam().Formations;
}

// Branches on the same test as storeOfType(), so the current id and the line-ups come from the
// same owner. Change the two together.
int& currentIdOfType() {
    if (data()->getCurFormationType() == 1) return data()->getChampionFormation().currentFormationId;
    return data()->getUserTeam().CurrentFormationId;
}

// Writes to whichever of the three widget kinds the node turns out to be. A missing node or
// another kind of node fails all three casts and is left alone.
void setText(engine::Node* root, const char* name, const std::string& value) {
    engine::Node* node = seek<engine::Node>(root, name);
    if (auto* label = dynamic_cast<engine::ui::Text*>(node)) {
        label->setString(value);
    } else if (auto* font = dynamic_cast<engine::ui::TextBMFont*>(node)) {
        font->setString(value);
    } else if (auto* titled = dynamic_cast<engine::ui::Button*>(node)) {
        titled->setTitleText(value);
    }
}

using lookup::setShown;

// Plays the file's animation on the node, on the timeline of that file already running there.
void playOn(const char* file, engine::Node* node, const std::string& name) {
    if (!node) return;
    engine::Timeline* timeline = engine::Timeline::findOn(node);
    // A timeline already running from this file is reused, so switching rank or formation again
    // and again does not pile up timelines on the node. One from another file does not know this
    // file's animation names, so a new one is created and run.
    if (!timeline || timeline->getSource() != file) {
        timeline = engine::LayoutLoader::createTimeline(file);
        if (!timeline) return;
        node->runAction(timeline);
    }
    timeline->play(name, false);
}

// The layout of a card: the draggable's child tagged 0.
engine::Node* layoutOf(QuorvelLib::QvrlDraggable* card) {
    return card ? card->getChildByTag(0) : nullptr;
}

// A node of the card layout itself, not of the player card inside it (which has a "name" too).
engine::Node* partOf(engine::Node* layout, const char* name) {
    engine::Node* part = layout ? layout->getChildByName(name) : nullptr;
    // Logs only when there is a layout to search. A null layout just yields null, which lets
    // setPartText and setPartShown be called without a check.
    if (!part && layout) engine::log("missing node,,%s (card layout)", name);
    return part;
}

void setPartText(engine::Node* layout, const char* name, const std::string& value) {
    if (auto* label = dynamic_cast<engine::ui::Text*>(partOf(layout, name))) label->setString(value);
}

void setPartShown(engine::Node* layout, const char* name, bool shown) {
    if (engine::Node* part = partOf(layout, name)) part->setVisible(shown);
}

}  // namespace

// The popup is put out of sight by moving it here and not by hiding it. Opening it is therefore
// just a matter of setting its position again.
const engine::Vec2 MenuFormation::kPopupAway(-1000, -1000);
// Static, so the value applies to every instance of the screen. At 0, onInit hides the info and
// formation buttons and creatDraggable makes cards that cannot be dragged. Both read it once, so
// set it before the screen is initialised.
int MenuFormation::s_isEnableEditing = 1;

// The formation type is read here to choose the store and the current id. It has to be set before
// the screen is constructed and stay the same while it lives, because uploadingFormationToServer()
// reads the type again for the request.
MenuFormation::MenuFormation()
    : storedCurrentFormationId(currentIdOfType()), formationsStore(storeOfType()) {}

MenuFormation::~MenuFormation() = default;

// A touch reports several phases, and only the lifted finger counts. Handlers that begin with this
// test act once per tap, and the sound plays at the same moment.
bool MenuFormation::clicked(TouchEventType type) const {
    if (type != TouchEventType::Ended) return false;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    return true;
}

engine::ui::Button* MenuFormation::button(const char* name) const {
    return seek<engine::ui::Button>(getRootNode(), name);
}

// The line-up holds 64-bit ids while the squad is keyed by 32-bit ones, hence the cast. The
// pointer leads into the squad's own map, so changes through it change the real player. An id that
// is not in the squad, such as the -1 of an emptied place, gives null.
clubsim::structs::Player* MenuFormation::squadPlayer(int64_t id) {
    auto& players = data()->getUserTeam().Players;
    auto found = players.find(static_cast<int32_t>(id));
    return found != players.end() ? &found->second : nullptr;
}

// --- Set-up ---------------------------------------------------------------------------------

bool MenuFormation::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    if (s_isEnableEditing == 0) {
        setShown(getRootNode(), "btnSwitchInfo", false);
        setShown(getRootNode(), "btnChangeFormation", false);
    }
    // The layout's back button leaves through the same check as the back key.
    if (auto* away = seek<engine::ui::Button>(getRootNode(), "fanhui", Seek::Optional)) {
        away->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::Ended) back();
        });
    }
    // Has to run before initFormations(): that call creates the cards, and each card asks
    // getInfoMode() which detail to show. The mode is the tag of "btnSwitchInfo", which is brought
    // into range here. With a tag of -1 no detail would match and the cards would show none.
    initanniu();
    initbutton();
    initFormations();
    // The index is the info mode, so the order must match the names in switchShowInfo(): name,
    // stars, level, power, flair. onSwitchInfo() also takes the number of modes from the size of
    // this list.
    infoLabels = {text(1470), text(1471), text(1472), text(1473), text(1532)};
    return true;
}

// Runs once from onInit and again from changeFormation(), where cardFocus has been shut down and
// has to learn these buttons anew.
void MenuFormation::initanniu() {
    struct Entry {
        const char* name;
        void (MenuFormation::*handler)(engine::Ref*, TouchEventType);
    };
    const Entry entries[] = {{"btnduizhang", &MenuFormation::onCaption},
                             {"btnzidongbuzhen", &MenuFormation::onAutoSetFormation},
                             {"btnSwitchInfo", &MenuFormation::onSwitchInfo},
                             {"btnChangeFormation", &MenuFormation::onFormations}};
    for (const Entry& entry : entries) {
        engine::ui::Button* control = button(entry.name);
        if (!control) continue;
        onTouch(control, this, entry.handler);
        enableoutline(control);
        cardFocus.registersimplebutton(entry.name, control, kButtonPointer);
    }
    // The info switch's tag is the info mode; a new run of initanniu keeps the mode.
    if (engine::ui::Button* info = button("btnSwitchInfo")) {
        if (info->getTag() < 0 || info->getTag() >= kInfoModes) info->setTag(0);
    }
}

// The two popup buttons live in popupFocus, which changeFormation() does not shut down, so unlike
// initanniu() this is needed once.
void MenuFormation::initbutton() {
    engine::ui::Button* swap = button("btngenghuanweizhi");
    engine::ui::Button* replace = button("btngenghuanduiyuan");
    onTouch(swap, this, &MenuFormation::ongenghuanweizhi);
    onTouch(replace, this, &MenuFormation::ongenghuanduiyuan);
    for (auto* control : {swap, replace}) {
        if (!control) continue;
        enableoutline(control);
        popupFocus.registersimplebutton(control->getName().c_str(), control, kButtonPointer);
    }
}

void MenuFormation::initFormations() {
    board = engine::LayoutLoader::createNode(kBoardLayout);
    if (!board) return;
    board->setContentSize(engine::Size(1344, 586));
    board->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    playOn(kBoardLayout, board, "allPos");

    // Every position any formation names gets its slot: the table gives each formation weights
    // for its own places only, so the first formation alone would leave the others' slots out.
    auto& formations = data()->getFormationSystem().Id2DefaultFormations;
    for (auto& entry : formations) {
        for (const auto& weights : entry.second.Pos2Weights) {
            const int16_t code = weights.first;
            if (slotMap.count(code)) continue;
            // Slot nodes are named after their position code: code 12 is looked up as the node
            // "12". A code without a node gets no entry in slotMap, and setFormationPlayers() then
            // skips that place.
            engine::Node* slot = seek<engine::Node>(board, QuorvelLib::i2string(code), Seek::Optional);
            if (!slot) continue;
            // With the code as its tag, a slot tells its own position. The swap and the
            // replacement read it from selectedSlot without searching slotMap.
            slot->setTag(code);
            slotMap[code] = slot;
        }
    }
    if (engine::Node* holder = seek<engine::Node>(getRootNode(), "board")) holder->addChild(board, -1);
    // The formation's name doubles as the name of its board animation, which setCurFormation()
    // plays.
    for (auto& entry : formations) formationNames[entry.second.UID] = entry.second.Name;

    // An id of 0 or below means that no formation is stored as current for this type, so the user
    // team's current one is opened instead.
    requestedFormationId = int16_t(storedCurrentFormationId > 0 ? storedCurrentFormationId
                                                                : data()->getUserTeam().CurrentFormationId);
    // Comes last because it needs the board, slotMap and formationNames: it plays the animation by
    // name and puts the cards into the slots.
    setCurFormation();
}

void MenuFormation::setCurFormation() {
    // -1 means that no change is requested. A request for the formation already being edited also
    // ends here, which keeps unsaved edits from being overwritten by the stored line-up.
    if (requestedFormationId < 0 || requestedFormationId == editedFormationId) return;
    editedFormationId = requestedFormationId;
    requestedFormationId = -1;

    auto stored = formationsStore.find(editedFormationId);
    // A stored line-up without any places cannot be shown, so it counts as missing and the user
    // team's line-up of the same formation is used. This matters for the champion type, whose
    // store may lack a formation that the team has.
    if (stored != formationsStore.end() && !stored->second.TeamPositions.position2players.empty()) {
        // A copy: swaps and replacements change this one, and the stored line-up stays as it was
        // until the server has accepted an upload. isCurFormationChanged() relies on the two being
        // separate.
        editedFormation = stored->second;
    } else {
        auto& own = data()->getUserTeam().Formations;
        auto fallback = own.find(editedFormationId);
        if (fallback == own.end()) {
            engine::log("line-up: no line-up of formation %d", int(editedFormationId));
            return;
        }
        editedFormation = fallback->second;
    }
    auto name = formationNames.find(editedFormationId);
    playOn(kBoardLayout, board, name != formationNames.end() ? name->second : std::string());
    setFormationPlayers();
    updateTeamStrength();
}

// --- Cards ------------------------------------------------------------------------------------

QuorvelLib::QvrlDraggable* MenuFormation::cardAt(int code) const {
    // Which card stands where is not recorded separately: the card is found among the children of
    // its slot. Docking a card elsewhere is therefore enough for the next lookup to find it there.
    auto slot = slotMap.find(int16_t(code));
    if (slot == slotMap.end()) return nullptr;
    for (engine::Node* child : slot->second->getChildren()) {
        if (auto* card = dynamic_cast<QuorvelLib::QvrlDraggable*>(child)) return card;
    }
    return nullptr;
}

// Accepts null, so callers can pass the result of cardAt() for an empty slot.
void MenuFormation::removeCard(QuorvelLib::QvrlDraggable* card) {
    if (!card) return;
    // The selection must not go on pointing at a card that leaves the board, since back() and the
    // swap would still use it.
    if (card == selectedCard) selectedCard = nullptr;
    if (engine::Node* layout = layoutOf(card)) {
        if (auto* pressed = seek<engine::ui::Button>(layout, "btnCardPlayer", Seek::Optional)) {
            // The button was registered in both focus states when the card was created, so it has
            // to leave both before the card goes. Otherwise they would still refer to the button
            // of a removed card.
            cardFocus.unregisterTapButton(pressed);
            swapFocus.unregisterTapButton(pressed);
        }
    }
    card->undock();
}

// Brings the board in line with editedFormation and can be called again at any time: places with a
// player get a new card or have theirs refreshed, and places without one lose theirs. Places
// without a slot on the board are left untouched.
void MenuFormation::setFormationPlayers() {
    auto& places = editedFormation.TeamPositions.position2players;
    for (auto& place : places) {
        auto slot = slotMap.find(place.first);
        if (slot == slotMap.end()) continue;
        clubsim::structs::Player* player = squadPlayer(place.second);
        if (!player) {
            // Changes the edited line-up and not just the board. If the store has player 501 here
            // and he is gone from the squad, the edited place becomes -1, and
            // isCurFormationChanged() then reports a change that is due for upload.
            place.second = -1;
            removeCard(cardAt(place.first));
            continue;
        }
        if (place.second <= 0) {
            removeCard(cardAt(place.first));
            continue;
        }
        QuorvelLib::QvrlDraggable* card = cardAt(place.first);
        if (!card) {
            creatDraggable(static_cast<int32_t>(place.second), place.first, slot->second);
            continue;
        }
        engine::Node* layout = layoutOf(card);
        // Worked out again on every refresh, because the captain can change while the card stays
        // on the board.
        setPartShown(layout, "mine", player->PlayerId == editedFormation.Captain);
        refreshCard(card, *player, place.first);
        switchShowInfo(layout, *player);
    }
}

// Updates an existing card in place for the player now in this position. Its button, registrations
// and dock stay as creatDraggable() made them.
void MenuFormation::refreshCard(QuorvelLib::QvrlDraggable* card, clubsim::structs::Player& player, int code) {
    engine::Node* layout = layoutOf(card);
    if (!layout) return;
    data()->setPlayerCard(player, seek<engine::Node>(layout, "card"), false, false, false, false);
    setPartText(layout, "name", data()->GetPlayerName(player));
    showMarker(card, player, code);
}

// "cry" marks a player who does not fit the position. The answer depends on the player and the
// code together, so it must be asked again whenever either changes, as chanagePos() does after a
// swap.
void MenuFormation::showMarker(QuorvelLib::QvrlDraggable* card, clubsim::structs::Player& player, int code) {
    setPartShown(layoutOf(card), "cry", !data()->isPlayerFitPos(player, short(code)));
}

// Builds the card from the inside out: layout, player card, button, info line, then the draggable
// around it, docked in the slot. If the player, the layout or the slot is missing, the place stays
// without a card.
void MenuFormation::creatDraggable(int playerId, int code, engine::Node* slot) {
    clubsim::structs::Player* player = squadPlayer(playerId);
    engine::Node* layout = engine::LayoutLoader::createNode(kCardLayout);
    if (!player || !layout || !slot) return;
    auto* card = QuorvelLib::QvrlDraggable::create();
    // layoutOf() finds the layout by this tag.
    layout->setTag(0);
    setPartShown(layout, "mine", playerId == editedFormation.Captain);
    if (engine::Node* stars = partOf(layout, "actStars")) {
        if (engine::Node* row = engine::LayoutLoader::createNode(kStarsLayout)) stars->addChild(row);
    }
    engine::Node* holder = partOf(layout, "card");
    data()->setPlayerCard(*player, holder, false, false, false, false);
    if (auto* pressed = seek<engine::ui::Button>(holder, "btnCardPlayer")) {
        // The card layout's button takes no touch of its own; on the board it selects the card,
        // and the draggable under it sees the touch too.
        pressed->setTouchEnabled(true);
        pressed->setSwallowTouches(false);
        onTouch(pressed, this, &MenuFormation::onDragPlayerSelected);
        // The position code, not the player id. onDragPlayerSelected() copies it to
        // selectedPosition, and back() uses it to find the card's focus entry.
        pressed->setTag(code);
        // The name is the position code as text, so back() can return the focus to this card by
        // name. The entry in swapFocus needs no name, as nothing here looks it up.
        cardFocus.registersimplebutton(QuorvelLib::i2string(code).c_str(), pressed, kCardPointer);
        swapFocus.registersimplebutton("", pressed, kCardPointer);
    }
    // The info line's name stays on its strip, centred; a longer name ends in an ellipsis.
    if (auto* name = dynamic_cast<engine::ui::Text*>(partOf(layout, "name"))) {
        if (engine::Node* strip = partOf(layout, "infoBack"))
            name->setTextAreaSize(engine::Size(strip->getContentSize().width, name->getFontSize()));
        name->setTextHorizontalAlignment(engine::TextHAlignment::Center);
        name->setTextVerticalAlignment(engine::TextVAlignment::Center);
    }
    setPartText(layout, "name", data()->GetPlayerName(*player));
    card->addChild(layout);
    switchShowInfo(layout, *player);
    card->setIsDraggable(s_isEnableEditing != 0);
    card->dockIn(slot, true);

    if (engine::Node* cry = partOf(layout, "cry")) {
        // A red area that pulses in one-second rounds: half a second down to opacity 10, half a
        // second up to 128. As a child of "cry" it appears and disappears with it, so showMarker()
        // needs to switch only the parent.
        auto* marker = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 257, 325);
        marker->setAnchorPoint(engine::Vec2(0, 1));
        marker->setPosition(engine::Vec2(34, -290));
        marker->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5f, 10), engine::FadeTo::create(0.5f, 128))));
        cry->addChild(marker);
    }
    showMarker(card, *player, code);
}

// The mode is kept in the tag of the info button and nowhere else. Without the button the cards
// show mode 0, the name.
int MenuFormation::getInfoMode() const {
    engine::ui::Button* info = button("btnSwitchInfo");
    return info ? info->getTag() : 0;
}

void MenuFormation::switchShowInfo(engine::Node* card, clubsim::structs::Player& player) {
    if (!card) return;
    const int mode = getInfoMode();
    if (engine::Node* stars = card->getChildByName("actStars")) {
        // The row of stars is added in creatDraggable() and may be absent if its layout did not
        // load. Otherwise its animation is chosen by rank: rank 3 plays "rank3".
        if (!stars->getChildren().empty()) {
            playOn(kStarsLayout, stars->getChildren().front(),
                   QuorvelLib::string_format("rank%d", int(player.Rank)));
        }
    }
    setPartText(card, "level", QuorvelLib::string_format("LV. %d", int(player.Level)));
    // The player's best ability stands for his power, with the fraction cut off. Attack 80.6,
    // defence 60, control 75 and goalkeeping 10 show as 80.
    const double power = std::max({player.Attack, player.Defence, player.Control, player.GKAbility});
    setPartText(card, "power", QuorvelLib::i2string(int(power)));
    setPartText(card, "flair", QuorvelLib::i2string(data()->getPlayerFlair(player)));
    const char* names[kInfoModes] = {"name", "actStars", "level", "power", "flair"};
    // All five parts were given their values above, and this leaves just the one of the current
    // mode visible. Mode 2 shows "level" and hides the other four.
    for (int k = 0; k < kInfoModes; ++k) setPartShown(card, names[k], k == mode);
}

void MenuFormation::updateTeamStrength() {
    setText(getRootNode(), "teamStrength",
            QuorvelLib::i2string(data()->getTeamStrength(data()->getUserTeam(), editedFormation)));
}

// --- Focus ------------------------------------------------------------------------------------

void MenuFormation::activate(CBaseKeyState& state) {
    // Activating the state that is already current does nothing, so it is not initialised a second
    // time.
    if (getState() == &state) return;
    state.initex(this, kButtonPointer);
}

// --- Frame and entry ----------------------------------------------------------------------------

void MenuFormation::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

// Clears out players who are no longer in the squad before the board is drawn again.
void MenuFormation::onEnterExt() {
    auto& players = data()->getUserTeam().Players;
    for (auto& place : editedFormation.TeamPositions.position2players) {
        if (players.count(static_cast<int32_t>(place.second))) continue;
        // The captaincy has to be checked before the place is overwritten, because the comparison
        // needs the id of the player who left.
        if (static_cast<int32_t>(place.second) == editedFormation.Captain) editedFormation.__set_Captain(-1);
        place.second = -1;
    }
    setFormationPlayers();
    updateTeamStrength();
    activate(cardFocus);
}

// --- Buttons ------------------------------------------------------------------------------------

void MenuFormation::onSwitchInfo(engine::Ref*, TouchEventType type) {
    if (!clicked(type)) return;
    engine::ui::Button* info = button("btnSwitchInfo");
    if (!info) return;
    // Steps through the modes and starts over: with five labels, 3 goes to 4 and 4 goes to 0.
    const int mode = (info->getTag() + 1) % int(infoLabels.size());
    info->setTag(mode);
    info->setTitleText(infoLabels[size_t(mode)]);
    // The cards read the mode from the button's tag, so this has to follow setTag(). It also
    // refreshes everything else on them.
    setFormationPlayers();
}

void MenuFormation::onCaption(engine::Ref*, TouchEventType type) {
    if (!clicked(type)) return;
    // The two flags are separate: one says that the places or the captain differ from the store,
    // the other that another formation is to become current. The upload fills its request from
    // them, and its answer handler reads them again.
    lineUpChanged = isCurFormationChanged();
    formationChanged = editedFormationId != storedCurrentFormationId;
    // A formation with an empty visible place or without a captain is not made the current one. A
    // changed line-up is still sent.
    if (hasEmptyVisibleSlot() || editedFormation.Captain < 1) formationChanged = false;
    if (!lineUpChanged && !formationChanged) {
        onReplaceCaptionMenu();
        return;
    }
    // Set before the upload, because the answer arrives later and runPending() then opens the
    // captain screen.
    pending = &MenuFormation::onReplaceCaptionMenu;
    uploadingFormationToServer();
}

void MenuFormation::onReplaceCaptionMenu() {
    clubsim::structs::Player* captain =
        editedFormation.Captain > 0 ? squadPlayer(editedFormation.Captain) : nullptr;
    clubsim::structs::Userteam* team = &data()->getUserTeam();
    // Points at this screen's own edited line-up, not at a copy, so this screen has to stay alive
    // for as long as the pushed screen uses the pointer.
    clubsim::structs::TeamFormation* lineUp = &editedFormation;
    ScreenCreators::shared().push(ScreenType::MenuReplacePlayer, [=](QuorvelLib::Scene* scene) {
        if (auto* entry = dynamic_cast<ReplacePlayerEntry*>(scene))
            entry->setReplaceTarget(team, lineUp, captain, 0, true, false);
    });
}

void MenuFormation::onFormations(engine::Ref*, TouchEventType type) {
    if (!clicked(type)) return;
    const int current = editedFormation.FormationId;
    ScreenCreators::shared().push(ScreenType::MenuUnionFormations, [current](QuorvelLib::Scene* scene) {
        if (auto* entry = dynamic_cast<UnionFormationsEntry*>(scene)) entry->setCurrentFormation(current);
    });
}

void MenuFormation::onSelectFormation(int id) {
    if (id == editedFormationId) return;
    // Noted before the change check, since the switch may have to wait for an upload and
    // changeFormation() then reads the wanted id from here.
    requestedFormationId = int16_t(id);
    lineUpChanged = isCurFormationChanged();
    if (!lineUpChanged) {
        changeFormation();
        return;
    }
    // Unsaved edits belong to the old formation and would be lost once setCurFormation() loads the
    // new one. They are uploaded first and the switch follows the answer.
    pending = &MenuFormation::changeFormation;
    uploadingFormationToServer();
}

void MenuFormation::changeFormation() {
    if (requestedFormationId < 0 || requestedFormationId == editedFormationId) return;
    // A copy, because setCurFormation() overwrites editedFormation and carryLineUpOver() still
    // needs the old players and captain.
    const clubsim::structs::TeamFormation previous = editedFormation;
    for (auto& place : editedFormation.TeamPositions.position2players) {
        if (place.second <= 0) continue;
        // The cards have to go while editedFormation still lists the old places. The new formation
        // may not name the same positions, and cards left there would never be looked at again.
        removeCard(cardAt(place.first));
    }
    swapFocus.shutdown();
    cardFocus.shutdown();
    // Shutting down cardFocus also dropped the buttons along the edge, so they are registered
    // again before the new cards join them.
    initanniu();
    setCurFormation();
    carryLineUpOver(previous);
    activate(cardFocus);
}

void MenuFormation::carryLineUpOver(const clubsim::structs::TeamFormation& previous) {
    // A formation just bought comes with every place empty: switching to it would leave a team
    // of strength 0 that the player must fill by hand. Its places take the players of the
    // line-up it replaces instead, by the automatic line-up's rules, and that line-up's captain
    // stays captain; leaving uploads the new line-up like any other change.
    if (editedFormation.FormationId != editedFormationId) return;
    // One real player in any place means that the formation has its own line-up, which is kept as
    // it is.
    for (const auto& place : editedFormation.TeamPositions.position2players) {
        if (squadPlayer(place.second)) return;
    }
    // A temporary team of just the previous line-up's players. The automatic line-up picks from
    // the team it is given, so substitutes from the rest of the squad do not get in.
    clubsim::structs::Userteam lineUpPlayers;
    for (const auto& place : previous.TeamPositions.position2players) {
        if (clubsim::structs::Player* player = squadPlayer(place.second))
            lineUpPlayers.Players[int32_t(place.second)] = *player;
    }
    if (lineUpPlayers.Players.empty()) return;
    autoSetFormation(lineUpPlayers, editedFormation, false);
    bool captainPlays = false;
    for (const auto& place : editedFormation.TeamPositions.position2players)
        captainPlays = captainPlays || (place.second > 0 && int32_t(place.second) == previous.Captain);
    // The captaincy passes over only if the automatic line-up found a place for him. Otherwise the
    // captain it left in editedFormation stands.
    if (captainPlays) editedFormation.__set_Captain(previous.Captain);
    setFormationPlayers();
    updateTeamStrength();
}

void MenuFormation::onDragPlayerSelected(engine::Ref* sender, TouchEventType type) {
    // Only the lifted finger selects: a touch that began a swap must not reopen the popup.
    if (type != TouchEventType::Ended) return;
    auto* pressed = dynamic_cast<engine::ui::Button*>(sender);
    if (!pressed) return;
    engine::Node* ancestor = pressed;
    // The draggable is four parents above the button, with the layout and its "card" holder in
    // between. If the nesting of the layouts changes, this count has to change too, or the cast
    // fails and taps on cards are ignored.
    for (int k = 0; k < 4 && ancestor; ++k) ancestor = ancestor->getParent();
    auto* card = dynamic_cast<QuorvelLib::QvrlDraggable*>(ancestor);
    if (!card) return;
    if (positionSwapMode) {
        // In swap mode the tapped card is the partner. The swap needs selectedSlot, so that is
        // cleared afterwards.
        chanagePos(selectedCard, card);
        activate(cardFocus);
        positionSwapMode = false;
        selectedSlot = nullptr;
        return;
    }
    selectedCard = card;
    card->setScale(kSelectedScale);
    // Besides naming the place, a set selectedSlot tells back() that a selection is open and has
    // to be cancelled before the screen can be left.
    selectedSlot = card->getParent();
    selectedPosition = pressed->getTag();
    if (engine::Node* popup = seek<engine::Node>(getRootNode(), "genghuanuinode")) {
        // The popup and the button have different parents, so the point goes from the button's
        // space to world space and from there into the space of the popup's parent.
        const engine::Vec2 world = pressed->convertToWorldSpace(kPopupAtCard);
        popup->setPosition(popup->getParent() ? popup->getParent()->convertToNodeSpace(world) : world);
    }
    activate(popupFocus);
}

void MenuFormation::closePopup() {
    if (engine::Node* popup = seek<engine::Node>(getRootNode(), "genghuanuinode"))
        popup->setPosition(kPopupAway);
}

// The selected card and its slot stay remembered. The next card tapped is handled by
// onDragPlayerSelected() as the partner for the swap.
void MenuFormation::ongenghuanweizhi(engine::Ref*, TouchEventType type) {
    if (!clicked(type)) return;
    closePopup();
    positionSwapMode = true;
    activate(swapFocus);
}

void MenuFormation::ongenghuanduiyuan(engine::Ref*, TouchEventType type) {
    if (!clicked(type)) return;
    closePopup();
    if (!selectedSlot) return;
    if (selectedCard) {
        selectedCard->setScale(1.0f);
        selectedCard->dockIn(selectedSlot, false);
    }
    const int code = selectedSlot->getTag();
    // The code has been read, so the selection can end here. Otherwise the next back() would
    // cancel a selection instead of leaving.
    selectedSlot = nullptr;
    clubsim::structs::Player* current = nullptr;
    auto& places = editedFormation.TeamPositions.position2players;
    auto place = places.find(int16_t(code));
    // Stays null when the place has no player of the squad, and is passed on like that.
    if (place != places.end()) current = squadPlayer(place->second);
    clubsim::structs::Userteam* team = &data()->getUserTeam();
    clubsim::structs::TeamFormation* lineUp = &editedFormation;
    ScreenCreators::shared().push(ScreenType::MenuReplacePlayer, [=](QuorvelLib::Scene* scene) {
        if (auto* entry = dynamic_cast<ReplacePlayerEntry*>(scene))
            entry->setReplaceTarget(team, lineUp, current, code, false, false);
    });
}

void MenuFormation::chanagePos(QuorvelLib::QvrlDraggable* selected, QuorvelLib::QvrlDraggable* pressed) {
    if (!selected || !pressed || !selectedSlot) return;
    // The code of the pressed card comes from the slot it sits in. If its parent is no slot, c
    // stays -1, no place is found for it and the swap ends below.
    int c = -1;
    for (const auto& slot : slotMap) {
        if (slot.second == pressed->getParent()) c = slot.first;
    }
    engine::Node* pressedDock = pressed->getCurrentDock();
    const int b = selectedSlot->getTag();
    auto& places = editedFormation.TeamPositions.position2players;
    auto d = places.find(int16_t(b));
    auto g = places.find(int16_t(c));
    if (d == places.end() || g == places.end() || !pressedDock) return;
    clubsim::structs::Player* movedIn = squadPlayer(g->second);
    clubsim::structs::Player* movedOut = squadPlayer(d->second);
    if (!movedIn) return;
    // Both ids are read before either place is written. With 501 in place 3 selected and 502 in
    // place 7 pressed, place 3 ends with 502 and place 7 with 501.
    const int64_t selectedId = d->second;
    const int64_t pressedId = g->second;
    // The selected card goes back to its normal size before it moves, so the two change places
    // looking alike; a card pressed on itself only shrinks back.
    selected->setScale(1.0f);
    if (selected == pressed) return;

    // Holds the selected card through both docking steps, because the other card is put into its
    // slot before it has moved to a new one.
    engine::RefGuard keepSelected(selected);
    d->second = pressedId;
    pressed->dockIn(selectedSlot, false);
    // Each player is now judged against the code he moved to: the pressed one against b, the
    // selected one against c.
    showMarker(pressed, *movedIn, b);
    g->second = selectedId;
    selected->dockIn(pressedDock, false);
    if (movedOut) showMarker(selected, *movedOut, c);
    // The two buttons keep their position codes as tags and focus names.
    auto retag = [this](QuorvelLib::QvrlDraggable* card, int code) {
        auto* pressedButton = seek<engine::ui::Button>(layoutOf(card), "btnCardPlayer", Seek::Optional);
        if (!pressedButton) return;
        pressedButton->setTag(code);
        // Registered anew because the name is the position code. Under the old name back() would
        // return the focus to the card that now stands elsewhere.
        cardFocus.unregisterTapButton(pressedButton);
        cardFocus.registersimplebutton(QuorvelLib::i2string(code).c_str(), pressedButton, kCardPointer);
    };
    retag(pressed, b);
    retag(selected, c);
    updateTeamStrength();
}

// --- Upload and answer --------------------------------------------------------------------------

bool MenuFormation::isCurFormationChanged() {
    // A formation that was never stored counts as changed, so it is uploaded the first time.
    auto stored = formationsStore.find(editedFormationId);
    if (stored == formationsStore.end()) return true;
    const clubsim::structs::TeamFormation& old = stored->second;
    if (old.FormationId != editedFormation.FormationId) return true;
    const auto& was = old.TeamPositions.position2players;
    const auto& now = editedFormation.TeamPositions.position2players;
    // The sizes must match before the comparison below: this form of std::equal reads as many
    // entries from the second map as the first one has.
    if (was.size() != now.size()) return true;
    if (!std::equal(was.begin(), was.end(), now.begin())) return true;
    return old.Captain != editedFormation.Captain;
}

void MenuFormation::uploadingFormationToServer() {
    clubsim::transport::updateFormation::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    // The unchanged half of the request is sent as a blank: id 0 when the current formation stays,
    // and a formation with id 0 and captain 0 when the line-up stays. The caller must have set
    // both flags, and they must not change before the answer.
    request.__set_CurrentFormationId(formationChanged ? editedFormationId : 0);
    clubsim::structs::TeamFormation empty;
    empty.__set_FormationId(0);
    empty.__set_Captain(0);
    request.__set_Formation(lineUpChanged ? editedFormation : empty);
    request.__set_FormationType(clubsim::structs::FORMATION_TYPE::type(data()->getCurFormationType()));
    sendBinaryRequestone(kUpdateFormationCode, &request, nullptr);
    showWebHint();
}

// Goes on with what the user asked for before the upload: the captain screen, the switch of
// formation or leaving. Without a pending step it does nothing.
void MenuFormation::runPending() {
    if (pending) (this->*pending)();
}

void MenuFormation::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Answers to other requests are left to the base class.
    if (requestCode(response) != kUpdateFormationCode) return;
    clubsim::transport::updateFormation::Response answer;
    if (!response->isSucceed()) {
        // A failed transport is an answer that does not decode: the user is told, then the
        // screen goes on as after any refused upload.
        answer.__set_Result(Thriftserialize::kUndecodableResult);
        answer.__set_Message(Thriftserialize::kUndecodableMessage);
    } else {
        hideWebHint();
        Thriftserialize::deserializeResponse(&answer, response->getResponseBody());
    }
    int result = static_cast<int8_t>(answer.Result);
    // Bit 0x40 in a positive result asks for an achievement check and is then taken off: 64
    // becomes 0, a success, and 69 becomes the error 5. The test for a positive value is needed
    // because a negative code such as -1 has that bit set too.
    if (result > 0 && (result & 0x40)) {
        askAchievementCheck();
        result -= 0x40;
    }
    if (result != 0) {
        // A refusal does not hold the user back, as the pending step still follows the message.
        // The store is not updated, so the edits still count as changed.
        MessageBoxEx_Tq::showOk("", answer.Message, this, engine::CallFunc::create([this] { runPending(); }));
        return;
    }
    if (!answer.PlayersState.empty()) {
        GlobalData::PlayerStates_t states(answer.PlayersState.begin(), answer.PlayersState.end());
        data()->setPlayerStates(states);
    }
    // Done only after the server accepted, and before the pending step, which may load line-ups
    // from the store. From here on isCurFormationChanged() compares with what was just sent.
    if (lineUpChanged) formationsStore[editedFormationId] = editedFormation;
    if (formationChanged) storedCurrentFormationId = editedFormationId;
    runPending();
}

// --- Back ----------------------------------------------------------------------------------------

void MenuFormation::back() {
    // Back undoes one stage at a time: an open selection first, whether its popup is showing or a
    // swap partner is awaited, then a swap mode left without a slot, and only then the screen
    // itself.
    if (selectedSlot) {
        positionSwapMode = false;
        if (selectedCard) {
            selectedCard->setScale(1.0f);
            selectedCard->dockIn(selectedSlot, false);
        }
        closePopup();
        activate(cardFocus);
        // Follows activate(), since the name is looked up among the entries of cardFocus. The
        // focus returns to the card that was selected.
        cardFocus.setkeybyname(QuorvelLib::i2string(selectedPosition));
        selectedSlot = nullptr;
        return;
    }
    if (positionSwapMode) {
        positionSwapMode = false;
        activate(cardFocus);
        return;
    }
    // Set before the check, so that an upload started there ends by leaving the screen.
    pending = &MenuFormation::leave;
    checkUnfinishedFormation();
}

// Gives leaving the signature that pending needs, and passes Ended so that the call counts as a
// finished tap.
void MenuFormation::leave() {
    onBack(nullptr, TouchEventType::Ended);
}

}  // namespace tq
