// The ranked-season injuries page and treatment popup (MenuPaiWeiSai_TingShang.h).
#include "screens/cups/MenuPaiWeiSai_TingShang.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cups/CupWidgets.h"
#include "screens/cups/PaiWeiSaiWidgets.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

// The position in this table is the tab number used throughout: it indexes tabButtons, keys the
// per-tab maps and gives the grid its name. The touch handlers pass the same numbers to
// initxiaoxi, so reordering the names means changing them too.
constexpr const char* kTabNames[] = {"btn_shoushang", "btn_tingsai", "btn_huangpai"};
constexpr int kTabs = 3;

// Tab 2 gives "grid2", so grid names count from 0 like the tabs.
std::string gridName(int tab) {
    return "grid" + std::to_string(tab);
}

}  // namespace

// --- The injuries page ------------------------------------------------------------------------

bool MenuPaiWeiSai_TingShang::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    return true;
}

void MenuPaiWeiSai_TingShang::initbutton() {
    engine::Node* root = getRootNode();
    // Cleared first so that a repeated call does not append. A button that is not found is still
    // pushed as null, which keeps index and tab number in step and makes the three accesses below
    // valid.
    tabButtons.clear();
    for (const char* name : kTabNames) tabButtons.push_back(seek<engine::ui::Button>(root, name));
    cups::onTouch(tabButtons[0], this, &MenuPaiWeiSai_TingShang::onShouShang);
    cups::onTouch(tabButtons[1], this, &MenuPaiWeiSai_TingShang::onTingSai);
    cups::onTouch(tabButtons[2], this, &MenuPaiWeiSai_TingShang::onHuangPai);
    auto* previous = seek<engine::ui::Button>(root, "btnPrePage");
    auto* next = seek<engine::ui::Button>(root, "btnNextPage");
    cups::onTouch(previous, this, &MenuPaiWeiSai_TingShang::LastYe);
    cups::onTouch(next, this, &MenuPaiWeiSai_TingShang::NextYe);
    pageButtons = {previous, next};
    for (engine::ui::Button* button : tabButtons) {
        if (!button) continue;
        enableoutline(button);
        registersimplebutton("", button, cups::focusOffset());
    }
    for (engine::ui::Button* button : pageButtons) registersimplebutton("", button, cups::focusOffset());
    initex(this);
    // Every tab's focus state starts with the tab and page buttons; its rows' treat buttons follow.
    for (int tab = 0; tab < kTabs; ++tab) {
        // operator[] creates the state on first use, so all three exist before a tab is chosen.
        keyControl_MenuSigninReward& state = tabKeyStates[tab];
        for (int t = 0; t < kTabs; ++t)
            state.registersimplebutton(kTabNames[t], tabButtons[size_t(t)], cups::focusOffset());
        // Each state gets its own registration of the shared page buttons, since only the shown
        // tab's state has the keys.
        state.registersimplebutton("btnPrePage", previous, cups::focusOffset());
        state.registersimplebutton("btnNextPage", next, cups::focusOffset());
    }
    // The injuries tab is chosen as by a touch, click included.
    QuorvelLib::SoundUtils::playSfx(cups::kClickSound);
    // Comes last because choosing a tab uses tabButtons and the names registered in the focus
    // states above.
    onShouShang(tabButtons[0]);
}

void MenuPaiWeiSai_TingShang::bindTab(int tab) {
    LazyList& rows = tabRows[tab];
    // A bound list marks the tab as done, so returning to it keeps its rows. If the grid was not
    // found, the list stays unbound and the next visit looks again.
    if (rows.list()) return;
    auto* grid = seek<engine::ui::ScrollView>(getRootNode(), gridName(tab));
    tabKeyStates[tab].scrollView = grid;
    if (!grid) return;
    // The callback keeps the tab number, so a row registers its treat button in its own tab's
    // state. Taking that state's address is sound because std::map does not move its elements when
    // others are added.
    rows.bind(
        grid, [this, tab](const JiLvinfo& row) { realcreatavatar(row, &tabKeyStates[tab]); }, rowHeight);
}

void MenuPaiWeiSai_TingShang::initxiaoxi(int tab) {
    engine::Node* root = getRootNode();
    // Resets every tab rather than just the previous one, so the result does not depend on which
    // tab was showing.
    for (int t = 0; t < kTabs; ++t) {
        if (tabButtons[size_t(t)]) tabButtons[size_t(t)]->setHighlighted(false);
        cups::setVisible(root, gridName(t), false);
    }
    currentTab = tab;
    cups::setVisible(root, gridName(tab), true);
    if (tabButtons[size_t(tab)]) tabButtons[size_t(tab)]->setHighlighted(true);
    // Binding first means the state already has its scroll view when initex installs it.
    bindTab(tab);
    keyControl_MenuSigninReward& state = tabKeyStates[tab];
    state.initex(this, cups::focusOffset());
    // Puts the focus on the button of the tab just chosen; the lookup relies on the names
    // registered in initbutton.
    state.setkeybyname(kTabNames[tab]);
}

void MenuPaiWeiSai_TingShang::onShouShang(engine::Ref*) {
    // Has to run before the rows are queued: it binds the list, and rows.list() below is null
    // until then.
    initxiaoxi(0);
    if (!injuriesQueued) {
        injuriesQueued = true;
        LazyList& rows = tabRows[0];
        rows.clear();
        for (int r = 0; r < kInjuredRows; ++r) {
            // Three rows fit, so they lie at 340, 170 and 0. With four rows the second form would
            // apply, giving 680, 510, 340 and 170.
            const float y = kInjuredRows <= visibleRows ? listHeight - rowHeight * float(r + 1)
                                                        : rowHeight * float(kInjuredRows - r);
            rows.add(JiLvinfo{0, y, r, 0, 0});
        }
        // Needed only when the rows outnumber the visible ones; the inner height is then one row
        // more than the row count, for example 170 * 5 = 850 for four rows.
        if (visibleRows < kInjuredRows && rows.list()) {
            rows.list()->setInnerContainerSize(engine::Size(listWidth, rowHeight * float(kInjuredRows + 1)));
        }
    }
    // Runs on each visit, not only the first, because the counter follows currentTab.
    initdata();
}

void MenuPaiWeiSai_TingShang::onTingSai(engine::Ref*) {
    initxiaoxi(1);
}

void MenuPaiWeiSai_TingShang::onHuangPai(engine::Ref*) {
    initxiaoxi(2);
}

void MenuPaiWeiSai_TingShang::initdata() {
    // Both maps start empty, and operator[] inserts 0 for a tab that has no entry yet.
    cups::setLabel(getRootNode(), "curPage",
                   QuorvelLib::string_format("%d/%d", pageIndex[currentTab] + 1, pageCount[currentTab]));
}

void MenuPaiWeiSai_TingShang::LastYe(engine::Ref*) {
    if (pageIndex[currentTab] < 1) return;
    --pageIndex[currentTab];
    initdata();
}

void MenuPaiWeiSai_TingShang::NextYe(engine::Ref*) {
    // With a page count of 0 the limit is -1, so the handler returns before touching the index.
    if (pageIndex[currentTab] >= pageCount[currentTab] - 1) return;
    ++pageIndex[currentTab];
    initdata();
}

void MenuPaiWeiSai_TingShang::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Only the shown tab's list runs, so hidden grids build nothing. find() is used so that an
    // update never creates a list entry.
    auto found = tabRows.find(currentTab);
    if (found != tabRows.end()) found->second.update();
}

void MenuPaiWeiSai_TingShang::realcreatavatar(const JiLvinfo& row, keyControl_MenuSigninReward* state) {
    // The scroll view is null when the tab's grid was not found, and there is then nowhere to put
    // the row.
    if (!state || !state->scrollView) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    if (auto* treat = seek<engine::ui::Button>(item, "Btn_ZhiLiao")) {
        enableoutline(treat);
        cups::onTouch(treat, this, &MenuPaiWeiSai_TingShang::onZhiLiao);
        // Lets the touch pass on past the button, so that a drag begun on it can still scroll the
        // list.
        treat->setSwallowTouches(false);
        // Rows are built after initbutton, so their treat buttons follow the tab and page buttons
        // in the state.
        state->registersimplebutton("", treat, cups::focusOffset());
    }
    if (auto* photo = seek<engine::Node>(item, "photo")) {
        GlobalData::sharedGlobalData()->setWebimageAvatar(paiweisai::kHomeProfile, photo);
    }
    cups::setLabel(item, "name", paiweisai::placeholderName(row.index + 1));
    item->setPosition(engine::Vec2(row.x, row.y));
    // bindTab gave the state the same grid that the list is bound to, so the row lands in the list
    // it was queued for.
    state->scrollView->addChild(item);
}

void MenuPaiWeiSai_TingShang::onZhiLiao(engine::Ref*) {
    // The popup is told nothing about the player; the sender is ignored and each row opens the
    // same screen.
    QuorvelLib::pushScreen<MenuPaiWeiSai_ZhiLiao>();
}

// --- The treatment popup ----------------------------------------------------------------------

bool MenuPaiWeiSai_ZhiLiao::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    setyao();
    return true;
}

void MenuPaiWeiSai_ZhiLiao::initbutton() {
    engine::Node* root = getRootNode();
    auto* cancel = seek<engine::ui::Button>(root, "quxiao");
    auto* confirm = seek<engine::ui::Button>(root, "queding");
    if (cancel) {
        cancel->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Ended) back();
        });
    }
    cups::onTouch(confirm, this, &MenuPaiWeiSai_ZhiLiao::onZhiLiao);
    registersimplebutton("", cancel, cups::focusOffset());
    registersimplebutton("", confirm, cups::focusOffset());
    initex(this);
}

// Lays the medicines out in one horizontal line, all at once. The count label shows the item's
// index, 0 to 3, and the x positions are 0, 192, 384 and 576.
void MenuPaiWeiSai_ZhiLiao::setyao() {
    auto* grid = seek<engine::ui::ScrollView>(getRootNode(), "grid");
    keyState.scrollView = grid;
    if (!grid) return;
    for (int i = 0; i < kItems; ++i) {
        engine::Node* item = engine::LayoutLoader::createNode(kItemLayout);
        // Leaves the whole method, so the sizing step after the loop is skipped as well.
        if (!item) return;
        if (auto* icon = seek<engine::Node>(item, "icon")) {
            if (engine::Sprite* medicine = engine::Sprite::create(kMedicine)) icon->addChild(medicine);
        }
        cups::setLabel(item, "count", QuorvelLib::i2string(i));
        item->setPosition(engine::Vec2(cellWidth * float(i), 0));
        grid->addChild(item);
    }
    // Not taken while itemsPerPage is 4, and the grid keeps its own inner size. If taken, it would
    // make the content 192 * 4 = 768 wide.
    if (itemsPerPage <= 3) grid->setInnerContainerSize(engine::Size(cellWidth * float(kItems), listHeight));
}

void MenuPaiWeiSai_ZhiLiao::onZhiLiao(engine::Ref*) {
    // Takes the popup's scene off the stack directly, while the cancel button goes through back().
    QuorvelLib::Director::popScene();
}

}  // namespace tq
