// The emblem picker (MenuUnionIconSet.h). Layout "res/uis/ccbUnionIconSet.csb".
#include "screens/social/MenuUnionIconSet.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/social/MenuUnion.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

const engine::Vec2 kPointer(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

bool MenuUnionIconSet::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    setIconGrid();
    return true;
}

// Only positions are stored here; the cell nodes are built by realcreateinfo, which the bound list
// calls. A missing scroll view or an empty catalogue leaves the screen open with no cells.
void MenuUnionIconSet::setIconGrid() {
    auto* grid = seek<engine::ui::ScrollView>(getRootNode(), "iconGrid");
    if (!grid) return;
    gridFocus.scrollView = grid;
    const auto& symbols = data()->getSymbolSystem().Symbols;
    const int n = int(symbols.size());
    if (n == 0) return;
    // Positions count up from the bottom, so the first row has the largest y. Up to six emblems
    // use the fixed grid height: with 4, top is 450 and shift is 1, so the rows sit at 269 and 88.
    // With 7 the container grows to 181 * 3 = 543 and the rows sit at 362, 181 and 0.
    const float top = n > 6 ? float(n / 3) * kCellHeight : kGridHeight;
    const int shift = n < 7 ? 1 : 0;
    if (n > 6)
        grid->setInnerContainerSize(
            engine::Size(grid->getContentSize().width, kCellHeight * float(n / 3 + 1)));
    grid->jumpToTop();
    cells.bind(
        grid, [this](const JiLvinfo& cell) { realcreateinfo(cell); }, kCellHeight);
    int i = 0;
    for (const auto& entry : symbols) {  // ascending emblem id
        cells.add(JiLvinfo{9.0f + float(i % 3) * kCellWidth, top - float(shift + i / 3) * kCellHeight, i,
                           entry.first, 0});
        ++i;
    }
    cells.update();
}

void MenuUnionIconSet::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    cells.update();
}

void MenuUnionIconSet::realcreateinfo(const JiLvinfo& cell) {
    const auto& symbols = data()->getSymbolSystem().Symbols;
    auto found = symbols.find(cell.key);
    if (found == symbols.end() || !cells.list()) return;
    engine::Node* item = engine::LayoutLoader::createNode(kCellLayout);
    if (!item) return;
    // Read before this cell registers its button, so the focus is started once, by the first cell
    // that brings a button, and only after that cell is in the grid.
    const bool first = gridFocus.getButtons().empty();
    if (auto* select = seek<engine::ui::Button>(item, "onSelect")) {
        // Lets a drag that begins on a cell reach the scroll view as well.
        select->setSwallowTouches(false);
        select->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSelect(sender, type); });
        gridFocus.registersimplebutton(std::to_string(cell.key).c_str(), select, kPointer);
    }
    data()->setEmblem(found->second.Name.c_str(), seek<engine::Node>(item, "emblem"));
    // onSelect reads the emblem id back from the tag of the button's parent, so "onSelect" must
    // stay a direct child of the cell's root.
    item->setTag(cell.key);
    item->setPosition(engine::Vec2(cell.x, cell.y));
    cells.list()->addChild(item);
    if (first && !gridFocus.getButtons().empty()) gridFocus.initex(this, kPointer);
}

void MenuUnionIconSet::onSelect(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* cell = button ? button->getParent() : nullptr;
    if (!cell) return;
    // The choice is handed over before the pop, while this screen is still the one on top.
    if (auto* hub = dynamic_cast<MenuUnion*>(getParentScene())) hub->setTempUnionSymbol(cell->getTag());
    QuorvelLib::Director::popScene();
}

}  // namespace tq
