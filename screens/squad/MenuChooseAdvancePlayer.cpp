// The offering picker (MenuChooseAdvancePlayer.h). Layout "res/uis/ccbChooseAdvanceCard.csb".
#include "screens/squad/MenuChooseAdvancePlayer.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/squad/MenuAdvance.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"

namespace tq {

namespace {

using clubsim::structs::Player;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);
const engine::Vec2 kCardPointerOffset(100, 100);
// The dialog's one button, which only closes it.
constexpr int kCloseButton = 40;

GlobalData* store() {
    return GlobalData::sharedGlobalData();
}

using lookup::setShown;

}  // namespace

// Stays 0 until an opener sets it. It has to be set before onInit runs, and so do the used cards,
// since initPlayers reads both once, while it builds the list.
int MenuChooseAdvancePlayer::s_targetPlayerId = 0;

// The strict comparison ranks neither of two equal cards before the other, as a sort predicate
// must. With the stable sort in initPlayers such cards keep the order of the squad's map.
bool compSortValueTHree(Player& first, Player& second) {
    GlobalData* data = store();
    return data->getPlayerSortValue(first) > data->getPlayerSortValue(second);
}

bool MenuChooseAdvancePlayer::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    if (!getRootNode()) return false;
    initbutton();
    initPlayers();
    return true;
}

void MenuChooseAdvancePlayer::initbutton() {
    if (auto* ok = seek<engine::ui::Button>(getRootNode(), "onOk")) {
        ok->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onOk(sender, type); });
        registersimplebutton("onOk", ok, kPointerOffset);
    }
    KeyMgr::initex(this);
}

// Positions count up from the bottom, so the first row gets the largest y. With up to four cards
// the single row hangs from the top of the view, at 380 - 220 = 160. With nine, n / kColumns is 2
// and the rows sit at 440, 220 and 0; card 5 is in row 1, column 1, at (222, 220).
engine::Vec2 MenuChooseAdvancePlayer::cellPosition(int i, int n) {
    const int row = i / kColumns;
    const int column = i - kColumns * row;
    const float y =
        n > kColumns ? kRowPitch * float(n / kColumns - row) : kViewHeight - kRowPitch * float(row + 1);
    return engine::Vec2(kColumnPitch * float(column), y);
}

void MenuChooseAdvancePlayer::initPlayers() {
    grid = seek<engine::ui::ScrollView>(getRootNode(), "grid");
    gridFocus.scrollView = grid;
    const auto& players = store()->getUserTeam().Players;
    auto target = players.find(s_targetPlayerId);
    // A target that isn't in the squad leaves nothing to offer. Showing the marker also turns OK
    // into a plain close, because onOk looks at its visibility.
    if (target == players.end()) {
        setShown(getRootNode(), "empty", true);
        return;
    }
    const auto& steps = store()->getGlobalVals().allAdvanceItem;
    auto step = steps.find(int16_t(target->second.Advance));
    if (step == steps.end()) return;
    const int minRank = int(step->second.MinRankNeed);
    std::vector<Player> candidates;
    for (const auto& entry : players) {
        const Player& card = entry.second;
        if (card.PlayerId == target->second.PlayerId || card.UniqueID != target->second.UniqueID) continue;
        // An entry in the state map rules a card out whatever its value; no flag bits are tested
        // here.
        if (int(card.Rank) < minRank || store()->getPlayerStates().count(card.PlayerId)) continue;
        if (std::find(usedPlayers.begin(), usedPlayers.end(), card.PlayerId) != usedPlayers.end()) continue;
        candidates.push_back(card);
    }
    // Sorted through pointers: the predicate takes its cards by plain reference.
    std::vector<Player*> order;
    // The pointers are taken after candidates has stopped growing, since a later push_back could
    // move the cards and leave them dangling. They needn't outlive this method: of the card
    // itself, a cell keeps just the PlayerId.
    for (Player& candidate : candidates) order.push_back(&candidate);
    std::stable_sort(order.begin(), order.end(),
                     [](Player* a, Player* b) { return compSortValueTHree(*a, *b); });
    const int n = int(order.size());
    if (grid) {
        cells.bind(
            grid, [this](const JiLvinfo& cell) { realcreateinfo(cell); }, kRowPitch);
        // Up to four cards fit the view, so its inner size is left alone. Nine cards get a height
        // of 220 * (2 + 1) = 660, which matches the rows of cellPosition.
        if (n > kColumns)
            grid->setInnerContainerSize(engine::Size(kViewWidth, kRowPitch * float(n / kColumns + 1)));
        for (int i = 0; i < n; ++i) {
            const engine::Vec2 at = cellPosition(i, n);
            cells.add(JiLvinfo{at.x, at.y, order[size_t(i)]->PlayerId, 0, 0});
        }
        cells.update();
    }
    setShown(getRootNode(), "empty", n < 1);
}

void MenuChooseAdvancePlayer::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    cells.update();
}

// The lazy list calls this for a cell to be built. The card is looked up again by its id, so one
// that has left the squad since initPlayers is skipped.
void MenuChooseAdvancePlayer::realcreateinfo(const JiLvinfo& cell) {
    auto& players = store()->getUserTeam().Players;
    auto found = players.find(cell.index);
    if (found == players.end() || !grid) return;
    engine::Node* node = engine::LayoutLoader::createNode(kCellLayout);
    if (!node) return;
    Player& card = found->second;
    if (auto* button = seek<engine::ui::Button>(node, "btnCardPlayer")) {
        button->setTag(card.PlayerId);
        // A button that swallowed the touch would stop a drag begun on a card from scrolling the
        // grid.
        button->setSwallowTouches(false);
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onCardPlayerone(sender, type); });
        gridFocus.registersimplebutton("", button, kCardPointerOffset);
        // The focus is bound once, after the first card button is registered; later cells just add
        // their buttons to it.
        if (!gridFocusBound) {
            gridFocus.initex(this, kPointerOffset);
            gridFocusBound = true;
        }
    }
    store()->setPlayerCardDataNew(card, seek<engine::Node>(node, "card"));
    if (auto* detail = seek<engine::ui::Button>(node, "btnDetail")) {
        enableoutline(detail);
        detail->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onCardPlayer(sender, type); });
        // Hidden until onCardPlayerone selects the card. The tag tells onCardPlayer which card to
        // open.
        detail->setVisible(false);
        detail->setTag(card.PlayerId);
        detail->setSwallowTouches(false);
        gridFocus.registersimplebutton("", detail, kPointerOffset);
    }
    for (const char* name : {"selected", "nodeLevel", "using", "training", "locked"})
        setShown(node, name, false);
    node->setTag(card.PlayerId);
    node->setPosition(engine::Vec2(cell.x, cell.y));
    grid->addChild(node);
}

std::vector<engine::Node*> MenuChooseAdvancePlayer::builtCells() const {
    std::vector<engine::Node*> built;
    if (!grid) return built;
    for (engine::Node* child : grid->getInnerContainer()->getChildren()) built.push_back(child);
    return built;
}

void MenuChooseAdvancePlayer::onCardPlayerone(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button) return;
    // The old marks go off before the new ones go on. A second tap on the selected card therefore
    // leaves it marked, where the reverse order would clear it.
    if (selectedCard && selectedCard->getParent()) {
        setShown(selectedCard->getParent(), "selected", false);
        setShown(selectedCard->getParent(), "btnDetail", false);
    }
    if (engine::Node* cell = button->getParent()) {
        setShown(cell, "selected", true);
        setShown(cell, "btnDetail", true);
    }
    selectedCard = button;
}

void MenuChooseAdvancePlayer::onCardPlayer(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    auto& players = store()->getUserTeam().Players;
    auto found = players.find(node->getTag());
    if (found == players.end()) return;
    // The card is put in the store before the push, so it is in place when the detail screen
    // opens.
    store()->setCurPlayer(found->second);
    ScreenCreators::shared().push(ScreenType::MenuPlayerDetail, [](QuorvelLib::Scene* scene) {
        if (auto* entry = dynamic_cast<PlayerDetailEntry*>(scene)) entry->setOpenMode(0);
    });
}

void MenuChooseAdvancePlayer::onOk(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    engine::Node* empty = seek<engine::Node>(getRootNode(), "empty", Seek::Optional);
    // Nothing was on offer, so the screen closes without calling back.
    if (empty && empty->isVisible()) {
        QuorvelLib::Director::popScene();
        return;
    }
    if (selectedCard) {
        // The button's tag is the PlayerId that realcreateinfo gave it. The choice is handed over
        // before the pop, while this scene is still the one on top of its parent.
        selectedPlayerId = selectedCard->getTag();
        if (auto* advance = dynamic_cast<MenuAdvance*>(getParentScene()))
            advance->onSelectCallBack(selectedPlayerId);
        QuorvelLib::Director::popScene();
        return;
    }
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    ConfirmDialog::confirm(texts->getText(134), texts->getText(135), kCloseButton, nullptr, 0, 0);
}

void MenuChooseAdvancePlayer::up() {
    // A grid without buttons isn't given the keys, as the focus would have nothing to land on, and
    // one that already has them is left alone.
    if (getState() != &gridFocus && !gridFocus.getButtons().empty()) gridFocus.activate(this);
}

void MenuChooseAdvancePlayer::down() {
    if (getState() == &gridFocus) gridFocus.drop();
}

}  // namespace tq
