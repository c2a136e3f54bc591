// The ranked-season match record (MenuPaiWeiSai_ZhanJi.h).
#include "screens/cups/MenuPaiWeiSai_ZhanJi.h"

#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/cups/CupWidgets.h"
#include "screens/cups/PaiWeiSaiWidgets.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

// Opaque red, used for the result, points and score of a lost match.
const engine::Color4B kLost(255, 0, 0, 255);

}  // namespace

bool MenuPaiWeiSai_ZhanJi::onInit() {
    loadCSB(kLayout);
    // Runs before setzhanji so that keyState already holds the page buttons when the replay
    // buttons join them.
    initbutton();
    setzhanji();
    return true;
}

void MenuPaiWeiSai_ZhanJi::initbutton() {
    engine::Node* root = getRootNode();
    auto* previous = seek<engine::ui::Button>(root, "btnPrePage");
    auto* next = seek<engine::ui::Button>(root, "btnNextPage");
    cups::onTouch(previous, this, &MenuPaiWeiSai_ZhanJi::LastYe);
    cups::onTouch(next, this, &MenuPaiWeiSai_ZhanJi::NextYe);
    for (engine::ui::Button* button : {previous, next}) {
        if (!button) continue;
        enableoutline(button);
        registersimplebutton("", button, cups::focusOffset());
    }
    // Installs the page's own focus state first; setzhanji installs keyState afterwards, and that
    // is the one left with the keys.
    initex(this);
    // The remote walks the page buttons and the replay buttons in one column.
    keyState.registersimplebutton("btnPrePage", previous, cups::focusOffset());
    keyState.registersimplebutton("btnNextPage", next, cups::focusOffset());
}

void MenuPaiWeiSai_ZhanJi::setzhanji() {
    engine::Node* root = getRootNode();
    // The loop below writes i + 1 into each label, so "zongchangci" reads 1 and
    // "dangqianliansheng" reads 6. Its limit of 6 must match the length of this table.
    const char* totals[] = {"zongchangci", "huoshengchangci", "shibaichangci",
                            "shengl",      "zuigaoliansheng", "dangqianliansheng"};
    for (int i = 0; i < 6; ++i) cups::setLabel(root, totals[i], QuorvelLib::i2string(i + 1));
    auto* grid = seek<engine::ui::ScrollView>(root, "grid");
    keyState.scrollView = grid;
    if (grid) {
        for (int r = 0; r < visibleRows; ++r) {
            engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
            // Leaves only the loop, not the method, so keyState is still installed below with the
            // buttons registered so far.
            if (!row) break;
            GlobalData* data = GlobalData::sharedGlobalData();
            if (auto* home = seek<engine::Node>(row, "one_avatar"))
                data->setWebimageAvatar(paiweisai::kHomeProfile, home);
            if (auto* away = seek<engine::Node>(row, "two_avatar"))
                data->setWebimageAvatar(paiweisai::kAwayProfile, away);
            cups::setLabel(row, "one_name", paiweisai::ownName());
            cups::setLabel(row, "two_name", paiweisai::placeholderName(r + 1));
            cups::setLabel(row, "score", QuorvelLib::string_format("%d:%d", 1, 1));
            cups::setLabel(row, "result", QuorvelLib::fixedText("PK落败"));
            // The %d in the text takes kPointsLost, so each row shows 10 points taken off.
            cups::setLabel(row, "jifen", fillText(QuorvelLib::fixedText("扣除%d积分"), kPointsLost));
            // Colours only the labels that tell the outcome; the names keep the layout's colour. A
            // label the row lacks is skipped.
            for (const char* name : {"result", "jifen", "score"}) {
                if (auto* label = seek<engine::ui::Text>(row, name)) label->setTextColor(kLost);
            }
            if (auto* replay = seek<engine::ui::Button>(row, "btnReplay")) {
                enableoutline(replay);
                cups::onTouch(replay, this, &MenuPaiWeiSai_ZhanJi::Replay);
                // Touches pass on past the button, so a drag begun on it can still move the list.
                replay->setSwallowTouches(false);
                keyState.registersimplebutton("", replay, cups::focusOffset());
            }
            // Measured down from the list height: 422 - 140 = 282 for the first row, then 142 and
            // 2.
            row->setPosition(engine::Vec2(0, listHeight - rowHeight * float(r + 1)));
            grid->addChild(row);
        }
    }
    // Stands after the loop so that the replay buttons are registered first, and outside the grid
    // check so that the page buttons get the keys even without a grid.
    keyState.initex(this, cups::focusOffset());
}

void MenuPaiWeiSai_ZhanJi::LastYe(engine::Ref*) {
    if (pageIndex < 1) return;
    --pageIndex;
}

void MenuPaiWeiSai_ZhanJi::NextYe(engine::Ref*) {
    // With pageCount at 1 the limit is 0, so pageIndex stays 0. Neither paging handler redraws the
    // rows.
    if (pageIndex >= pageCount - 1) return;
    ++pageIndex;
}

void MenuPaiWeiSai_ZhanJi::Replay(engine::Ref*) {}

}  // namespace tq
