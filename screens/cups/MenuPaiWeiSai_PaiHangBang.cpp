// The ranked-season ranking, hall of fame and honour pages (MenuPaiWeiSai_PaiHangBang.h).
#include "screens/cups/MenuPaiWeiSai_PaiHangBang.h"

#include "framework/StringUtils.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cups/CupWidgets.h"
#include "screens/cups/PaiWeiSaiWidgets.h"
#include "ui/ScreenLookup.h"

namespace tq {

// --- The season ranking -----------------------------------------------------------------------

bool MenuPaiWeiSai_PaiHangBang::onInit() {
    loadCSB(kLayout);
    // A layout that failed to load ends the setup with false, before the steps that look widgets
    // up under the root node.
    if (layoutFailed()) return false;
    initbutton();
    setmine();
    setpaihangbang();
    return true;
}

void MenuPaiWeiSai_PaiHangBang::initbutton() {
    engine::Node* root = getRootNode();
    auto* close = seek<engine::ui::Button>(root, "Btn_Guanbi");
    auto* previous = seek<engine::ui::Button>(root, "btnPrePage");
    auto* next = seek<engine::ui::Button>(root, "btnNextPage");
    if (close) {
        // Only Ended reaches back(); the other event types of the same touch do nothing.
        close->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Ended) back();
        });
    }
    cups::onTouch(previous, this, &MenuPaiWeiSai_PaiHangBang::LastYe);
    cups::onTouch(next, this, &MenuPaiWeiSai_PaiHangBang::NextYe);
    for (engine::ui::Button* button : {close, previous, next}) {
        if (!button) continue;
        enableoutline(button);
        registersimplebutton("", button, cups::focusOffset());
    }
    // The three buttons belong to the page's own focus registration. keyState is not used for
    // them: setpaihangbang only gives it the scroll view.
    initex(this);
}

void MenuPaiWeiSai_PaiHangBang::setmine() {
    paiweisai::fillMine(getRootNode());
}

// Queues the rank rows as plain position data and builds no nodes here. The list is bound to its
// build callback first, then filled; the nodes come later, when onUpdate runs the list and it
// calls realcreateinfo.
void MenuPaiWeiSai_PaiHangBang::setpaihangbang() {
    auto* grid = seek<engine::ui::ScrollView>(getRootNode(), "grid");
    keyState.scrollView = grid;
    // Without a grid the list stays unbound, and realcreateinfo then adds nothing because
    // rows.list() is null. The page counter still works.
    if (grid)
        rows.bind(
            grid, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowHeight);
    for (int r = 0; r < kRows; ++r) {
        // With seven rows and visibleRows at 7 the first form applies and measures down from
        // listHeight: row 0 lies at 359 - 52 = 307, row 1 at 255. The second form is for more rows
        // than fit, and starts row 0 at rowHeight * kRows.
        const float y = kRows <= visibleRows ? listHeight - rowHeight * float(r + 1)
                                             : rowHeight * float(kRows) - rowHeight * float(r);
        // realcreateinfo reads the first three values back as row.x, row.y and row.index; it does
        // not read the last two.
        rows.add(JiLvinfo{0, y, r, 0, 0});
    }
    initdata();
}

void MenuPaiWeiSai_PaiHangBang::initdata() {
    // pageIndex counts from 0 while the label counts from 1, so the page opens on "1/8" and ends
    // on "8/8".
    cups::setLabel(getRootNode(), "curPage", QuorvelLib::string_format("%d/%d", pageIndex + 1, pageCount));
}

void MenuPaiWeiSai_PaiHangBang::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Gives the list its turn in each update to build queued rows that have come into view.
    rows.update();
}

// The build callback given to rows.bind. It makes one row from the layout, fills it before
// attaching it, and skips the row when the layout gives no node or no list is bound.
void MenuPaiWeiSai_PaiHangBang::realcreateinfo(const JiLvinfo& row) {
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item || !rows.list()) return;
    // Indexes start at 0 and ranks at 1, so index 0 becomes rank 1 with the background
    // "paihangda1.png", and index 3 becomes rank 4 with a written number. The badge is the same on
    // each row.
    paiweisai::fillRankRow(item, row.index + 1, kTopBackground, kRowBadge);
    item->setPosition(engine::Vec2(row.x, row.y));
    rows.list()->addChild(item);
}

void MenuPaiWeiSai_PaiHangBang::LastYe(engine::Ref*) {
    // Together with the check in NextYe this keeps pageIndex within 0 to pageCount - 1. At either
    // end the press changes nothing, not even the label.
    if (pageIndex <= 0) return;
    --pageIndex;
    initdata();
}

void MenuPaiWeiSai_PaiHangBang::NextYe(engine::Ref*) {
    if (pageIndex >= pageCount - 1) return;
    ++pageIndex;
    initdata();
}

// --- The hall of fame -------------------------------------------------------------------------

bool MenuPaiWeiSai_MingRenTang::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    // Fills the first page; the same method runs again after each page turn.
    initdata();
    return true;
}

void MenuPaiWeiSai_MingRenTang::initbutton() {
    engine::Node* root = getRootNode();
    auto* previous = seek<engine::ui::Button>(root, "btnPrePage");
    auto* next = seek<engine::ui::Button>(root, "btnNextPage");
    cups::onTouch(previous, this, &MenuPaiWeiSai_MingRenTang::LastYe);
    cups::onTouch(next, this, &MenuPaiWeiSai_MingRenTang::NextYe);
    for (engine::ui::Button* button : {previous, next}) {
        if (!button) continue;
        enableoutline(button);
        registersimplebutton("", button, cups::focusOffset());
    }
    initex(this);
}

// Builds a whole page at once instead of through a lazy list, since a page is only three rows.
// pageIndex must already hold the new page, which is why the paging handlers change it before
// calling here.
void MenuPaiWeiSai_MingRenTang::initdata() {
    auto* grid = seek<engine::Node>(getRootNode(), "grid");
    if (!grid) return;
    // A page replaces the one before, so the grid always shows one page's rows.
    grid->removeAllChildren();
    for (int r = 0; r < visibleRows; ++r) {
        engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
        // A row layout that gives no node ends the fill; rows added before it stay in the grid.
        if (!row) return;
        for (int k = 0; k < kNamesPerRow; ++k) {
            // Names are numbered on across rows and pages, from 1. On the second page (pageIndex
            // 1), row 2, first name: (1 * 3 + 2) * 3 + 0 + 1 = 16. The three pages thus cover 1 to
            // 9, 10 to 18 and 19 to 27.
            const int n = (pageIndex * visibleRows + r) * kNamesPerRow + k + 1;
            cups::setLabel(row, "name" + std::to_string(k + 1), paiweisai::placeholderName(n));
        }
        // Rows stack from the top: 510 - 170 = 340, then 170, then 0, which fills the list height
        // exactly.
        row->setPosition(engine::Vec2(0, listHeight - rowHeight * float(r + 1)));
        grid->addChild(row);
    }
}

void MenuPaiWeiSai_MingRenTang::LastYe(engine::Ref*) {
    if (pageIndex <= 0) return;
    --pageIndex;
    initdata();
}

void MenuPaiWeiSai_MingRenTang::NextYe(engine::Ref*) {
    // pageCount is 3 and pageIndex starts at 0, so paging stops at index 2.
    if (pageIndex >= pageCount - 1) return;
    ++pageIndex;
    initdata();
}

// --- The honours ------------------------------------------------------------------------------

bool MenuPaiWeiSai_RongYu::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    // Must come before initdata, which asks keyState for its current button and may move the focus
    // by button name.
    initbutton();
    initdata();
    return true;
}

void MenuPaiWeiSai_RongYu::initbutton() {
    engine::Node* root = getRootNode();
    auto* previous = seek<engine::ui::Button>(root, "shangye");
    auto* next = seek<engine::ui::Button>(root, "xiaye");
    cups::onTouch(previous, this, &MenuPaiWeiSai_RongYu::LastYe);
    cups::onTouch(next, this, &MenuPaiWeiSai_RongYu::NextYe);
    for (engine::ui::Button* button : {previous, next}) {
        if (!button) continue;
        enableoutline(button);
        // Registered under the widget's own name, because initdata picks a button with
        // setkeybyname("shangye") or setkeybyname("xiaye"). An empty name would not serve that
        // lookup.
        keyState.registersimplebutton(button->getName().c_str(), button, cups::focusOffset());
    }
    keyState.initex(this, cups::focusOffset());
}

void MenuPaiWeiSai_RongYu::initdata() {
    engine::Node* root = getRootNode();
    // Page 1 shows only "xiaye", page 2 shows both buttons, and page 3 only "shangye", since 3 < 3
    // is false.
    cups::setVisible(root, "shangye", pageIndex != 1);
    cups::setVisible(root, "xiaye", pageIndex < pageCount);
    // A page button that hides hands the focus to the other one.
    const buttonInfo* focus = keyState.getCurButton();
    // The visibility must be set before this check, as it tests the button's new state. Going from
    // page 2 to 3 with "xiaye" hides that button, so the focus goes to "shangye"; going from 2 to
    // 1 with "shangye" sends it to "xiaye".
    if (focus && !KeyMgr::isShownWithParent(focus->node))
        keyState.setkeybyname(pageIndex != 1 ? "shangye" : "xiaye");
    auto* grid = seek<engine::Node>(root, "grid");
    if (!grid) return;
    // The cards do not depend on pageIndex, so a page turn rebuilds the same eight; what changes
    // is which page buttons show.
    grid->removeAllChildren();
    for (int i = 0; i < itemsPerPage; ++i) {
        const int k = i % itemsPerPage;
        // Splits the card's place into row and column, four to a row. Card 6 gives row 1 and
        // column 6 - 4 = 2, so x is 280 * 2 = 560 and y is 490 - 250 * 2 = -10.
        const int row = k / columns;
        const int column = k - row * columns;
        engine::Node* card = engine::LayoutLoader::createNode(kCardLayout);
        if (!card) return;
        card->setPosition(engine::Vec2(cellWidth * float(column), listHeight - cellHeight * float(row + 1)));
        grid->addChild(card);
    }
}

// Pages count from 1: the previous button hides on page 1 and goes no further back.
void MenuPaiWeiSai_RongYu::LastYe(engine::Ref*) {
    if (pageIndex <= 1) return;
    --pageIndex;
    initdata();
}

// The next button shows while a page follows (pages counted from 1), so it moves on exactly then.
void MenuPaiWeiSai_RongYu::NextYe(engine::Ref*) {
    if (pageIndex >= pageCount) return;
    ++pageIndex;
    initdata();
}

}  // namespace tq
