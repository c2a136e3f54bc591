// The training rooms' player picker (MenuChoosePlayerCard.h).
#include "screens/cards/MenuChoosePlayerCard.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/cards/MenuTranningRoom.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

// Sorts the team's players into two tabs and turns them into cards little by little. onInit loads
// the layout, initPlayers queues one positioned entry per player, and initbutton wires the tabs
// and shows tab 0. From then on onUpdate feeds the queue of the shown tab, whose callback
// realcreatavatar builds the card and adds its button to that tab's focus. A tap on a card ends in
// onCardPlayer, which hands the player id to the parent screen and pops this one. currentTab
// decides which queue is fed and which focus the right key enters.
constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);
// These three arrays share one index, the tab number that tabOf returns, so an entry moved in one
// must move in the others.
const char* const kTabNames[MenuChoosePlayerCard::kTabs] = {"btnFT", "btnSub"};
const char* const kGridNames[MenuChoosePlayerCard::kTabs] = {"gridFT", "gridSub"};
const char* const kPanelNames[MenuChoosePlayerCard::kTabs] = {"n0", "n1"};
// The two masks do not overlap, so one state can match both: 0x12 has a bit of kInUse and the bit
// of kInRoom.
constexpr int kInUse = 0x0F;
constexpr int kInRoom = 0x10;
const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kRed(255, 60, 60, 255);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

// An id without an entry counts as state 0, which puts the player in tab 1 with no state badge.
// The cast through uint8_t keeps the result in 0 to 255, so a byte with its top bit set does not
// turn negative.
int stateOf(int playerId) {
    const auto& states = data()->getPlayerStates();
    auto found = states.find(playerId);
    return found == states.end() ? 0 : int(uint8_t(found->second));
}

void show(engine::Node* card, const char* name, bool visible) {
    if (auto* node = seek<engine::Node>(card, name)) node->setVisible(visible);
}

}  // namespace

// Strictly greater, because std::stable_sort needs equal players to compare false both ways; ties
// keep the order in which initPlayers collected them.
bool compSortValueTwo(clubsim::structs::Player a, clubsim::structs::Player b) {
    return data()->getPlayerSortValue(a) > data()->getPlayerSortValue(b);
}

// The focuses are members, destroyed after this body but before the base class, so one still
// installed would leave the key manager with a dangling state.
MenuChoosePlayerCard::~MenuChoosePlayerCard() {
    // The states let go of the key manager before it goes.
    for (auto& focus : focuses) focus.shutdown();
}

int MenuChoosePlayerCard::tabOf(int state) {
    return (state & kInUse) != 0 ? 0 : 1;
}

// Row 0 stands highest and y falls by kRowHeight per row. With n = 10, row 0 is at 34 + 625 = 659,
// and card 9 (row 2, column 1) sits at (202, 159). With four cards or fewer, row 0 is at 34 + 480
// - 250 = 264.
engine::Vec2 MenuChoosePlayerCard::cardPosition(int i, int n) {
    const int row = i / kColumns;
    const int column = i - kColumns * row;
    const float x = kColumnStep * float(column);
    const float y = n > kColumns
                        ? kTopMargin + kRowHeight * float(n) / float(kColumns) - kRowHeight * float(row)
                        : kTopMargin + kViewHeight - kRowHeight * float(row + 1);
    return engine::Vec2(x, y);
}

bool MenuChoosePlayerCard::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initPlayers();
    initbutton();
    return true;
}

void MenuChoosePlayerCard::initPlayers() {
    std::array<std::vector<clubsim::structs::Player>, kTabs> players;
    for (int tab = 0; tab < kTabs; ++tab) {
        grids[size_t(tab)] = seek<engine::ui::ScrollView>(getRootNode(), kGridNames[tab]);
        focuses[size_t(tab)].scrollView = grids[size_t(tab)];
    }
    // The tab is settled here, while the badges are read when a card is built.
    for (const auto& entry : data()->getUserTeam().Players)
        players[size_t(tabOf(stateOf(entry.first)))].push_back(entry.second);
    for (int tab = 0; tab < kTabs; ++tab) {
        auto& list = players[size_t(tab)];
        std::stable_sort(list.begin(), list.end(), compSortValueTwo);
        engine::ui::ScrollView* grid = grids[size_t(tab)];
        pending[size_t(tab)].bind(
            grid, [this, tab](const JiLvinfo& entry) { realcreatavatar(entry, tab); }, kRowHeight);
        const int n = int(list.size());
        for (int i = 0; i < n; ++i) {
            const engine::Vec2 at = cardPosition(i, n);
            // The entry carries the player id, not the place in the list: the sorted list is local
            // to this method, and onUpdate needs the entry later.
            pending[size_t(tab)].add(JiLvinfo{at.x, at.y, list[size_t(i)].PlayerId, 0, 0});
            order[size_t(tab)].push_back(list[size_t(i)].PlayerId);
        }
        // Uses the same float division as cardPosition, so the two must change together. For n =
        // 10 the content is 250 * 3.5 = 875 high, which leaves row 0 at 659, 216 points below the
        // top.
        if (grid && n > kColumns)
            grid->setInnerContainerSize(
                engine::Size(kGridWidth, kRowHeight * (float(n) / float(kColumns) + 1.0f)));
    }
}

void MenuChoosePlayerCard::initbutton() {
    onTouch(tabButtons[0] = seek<engine::ui::Button>(getRootNode(), kTabNames[0]), this,
            &MenuChoosePlayerCard::onFirstTeam);
    onTouch(tabButtons[1] = seek<engine::ui::Button>(getRootNode(), kTabNames[1]), this,
            &MenuChoosePlayerCard::onStore);
    for (engine::ui::Button* button : tabButtons) {
        if (!button) continue;
        enableoutline(button);
        registersimplebutton("", button, kPointerOffset);
    }
    KeyMgr::initex(this);
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    initxiaoxi(0);
}

void MenuChoosePlayerCard::onFirstTeam(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    initxiaoxi(0);
}

void MenuChoosePlayerCard::onStore(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    initxiaoxi(1);
}

// An index out of range is ignored before it can reach the arrays.
void MenuChoosePlayerCard::initxiaoxi(int tab) {
    if (tab < 0 || tab >= kTabs) return;
    // The keys come back to the tabs when the shown grid changes.
    if (ChoosePlayerGridFocus* focus = activeGridFocus()) focus->drop();
    currentTab = tab;
    for (int other = 0; other < kTabs; ++other) {
        if (auto* panel = seek<engine::Node>(getRootNode(), kPanelNames[other]))
            panel->setVisible(other == tab);
        if (tabButtons[size_t(other)]) tabButtons[size_t(other)]->setHighlighted(other == tab);
    }
}

void MenuChoosePlayerCard::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    pending[size_t(currentTab)].update();
}

// Runs from the tab's queue. The player is looked up again by id, and nothing is built if the id
// has left the team or the grid is absent.
void MenuChoosePlayerCard::realcreatavatar(const JiLvinfo& entry, int tab) {
    auto& players = data()->getUserTeam().Players;
    auto found = players.find(entry.index);
    engine::ui::ScrollView* grid = grids[size_t(tab)];
    if (found == players.end() || !grid) return;
    engine::Node* card = engine::LayoutLoader::createNode(kCardLayout);
    if (!card) return;
    show(card, "selected", false);
    show(card, "btnDetail", false);
    if (auto* button = seek<engine::ui::Button>(card, "btnCardPlayer")) {
        onTouch(button, this, &MenuChoosePlayerCard::onCardPlayer);
        button->setTag(found->first);
        // The grid still scrolls under a finger that starts on a card.
        button->setSwallowTouches(false);
        focuses[size_t(tab)].registersimplebutton("", button, kPointerOffset);
    }
    data()->setPlayerCardDataNew(found->second, card);
    // State 0x12 shows "using" and "locked"; 0x10 shows "training" and "locked"; 0x02 shows
    // "using" alone.
    const int state = stateOf(found->first);
    show(card, "using", (state & kInUse) != 0);
    show(card, "training", (state & kInRoom) != 0 && (state & kInUse) == 0);
    show(card, "locked", (state & kInRoom) != 0);
    show(card, "nodeLevel", true);
    if (auto* level = seek<engine::ui::Text>(card, "level")) {
        level->setString(std::to_string(found->second.Level));
        // A card at the user's own level is already red: level 12 against user level 12 fails the
        // strict comparison.
        level->setTextColor(found->second.Level < data()->getUserbase().Level ? kWhite : kRed);
    }
    card->setTag(found->first);
    card->setPosition(engine::Vec2(entry.x, entry.y));
    grid->addChild(card);
}

void MenuChoosePlayerCard::onCardPlayer(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // The tag is the player id that realcreatavatar put on the button.
    const int playerId = button->getTag();
    // A card already in a training room stays where it is.
    if ((stateOf(playerId) & kInRoom) != 0) return;
    // The cast gives null when the parent is some other screen; the picker then closes without
    // reporting a choice.
    if (auto* rooms = dynamic_cast<MenuTranningRoom*>(getParentScene())) rooms->onSelectCallBack(playerId);
    QuorvelLib::Director::popScene();
}

ChoosePlayerGridFocus* MenuChoosePlayerCard::activeGridFocus() {
    for (auto& focus : focuses)
        if (getState() == &focus) return &focus;
    return nullptr;
}

// While a grid focus is installed as the state, the tabs must not move, so the key goes no further
// here.
void MenuChoosePlayerCard::up() {
    if (!getState()) KeyMgr::up();
}

void MenuChoosePlayerCard::down() {
    if (!getState()) KeyMgr::down();
}

void MenuChoosePlayerCard::left() {
    if (ChoosePlayerGridFocus* focus = activeGridFocus()) focus->drop();
}

// Does nothing until realcreatavatar has registered a button in the shown grid, so the keys cannot
// enter an empty one. The first entry into a grid goes through initex, later ones through
// activate.
void MenuChoosePlayerCard::right() {
    ChoosePlayerGridFocus& focus = focuses[size_t(currentTab)];
    if (getState() == &focus || focus.getButtons().empty()) return;
    if (!focus.bound) {
        focus.initex(this, kPointerOffset);
        focus.bound = true;
        return;
    }
    focus.activate(this);
}

}  // namespace tq
