// The ranked-season prototype hub (MenuPaiWeiSai_Main.h).
#include "screens/cups/MenuPaiWeiSai_Main.h"

#include "framework/ScreenOpen.h"
#include "framework/StringUtils.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/cups/CupWidgets.h"
#include "screens/cups/MenuPaiWeiSai_PaiHangBang.h"
#include "screens/cups/MenuPaiWeiSai_TingShang.h"
#include "screens/cups/MenuPaiWeiSai_ZhanJi.h"
#include "screens/cups/PaiWeiSaiWidgets.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

// Builds the ranked-season hub from constants and one text file. Once the layout has loaded,
// onInit wires the buttons, then fills the rules, the player's own division panel and the top
// rows; if the layout fails it returns false before any of that. The steps share no data beyond
// the node tree and do not wait for answers. Afterwards the screen reacts to touches, which push
// other screens on top of it, except for the matchmaking button, whose handler is empty.
bool MenuPaiWeiSai_Main::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    setguize();
    setpaihangbang();
    initpaihangbang();
    return true;
}

void MenuPaiWeiSai_Main::initbutton() {
    using Handler = void (MenuPaiWeiSai_Main::*)(engine::Ref*);
    // Pairs each button's node name with its handler. The order of the rows is also the order in
    // which the buttons are registered for focus, so moving a row changes that order.
    const struct {
        const char* name;
        Handler handler;
    } buttons[] = {
        {"Btnbangdan", &MenuPaiWeiSai_Main::onPaiHangBang},
        {"BtnStartPiPei", &MenuPaiWeiSai_Main::onStartPiPei},
        {"BtnZhenRong", &MenuPaiWeiSai_Main::onZhenRong},
        {"BtnTingShang", &MenuPaiWeiSai_Main::onTingShang},
        {"BtnZhanJi", &MenuPaiWeiSai_Main::onZhanJi},
        {"BtnMingRenTang", &MenuPaiWeiSai_Main::onMingRen},
        {"BtnRongYu", &MenuPaiWeiSai_Main::onRongYu},
    };
    for (const auto& entry : buttons) {
        auto* button = seek<engine::ui::Button>(getRootNode(), entry.name);
        cups::onTouch(button, this, entry.handler);
        keyState.registersimplebutton("", button, cups::focusOffset());
    }
    // Comes after the loop, when the buttons are already registered.
    keyState.initex(this, cups::focusOffset());
}

void MenuPaiWeiSai_Main::setguize() {
    auto* label = seek<engine::ui::Text>(getRootNode(), "guize_txt");
    if (!label) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kRulesFile);
    // A missing file is logged and the label is set to an empty text, so the rest of the screen is
    // still built.
    if (path.empty()) engine::log("ranked season rules missing,,%s", kRulesFile);
    // The width is fixed and the height left at 0 so that the wrapped text sets it. This has to
    // come before the content size is read below, which sizes the scroll area.
    label->setTextAreaSize(engine::Size(kRulesWidth, 0));
    label->setString(QuorvelLib::Trim(path.empty() ? std::string() : files->getStringFromFile(path)));
    auto* rules = seek<engine::ui::ScrollView>(getRootNode(), "guize");
    if (!rules) return;
    const engine::Size size = label->getContentSize();
    // The extra 20 leaves a margin: a text 500 high gets an inner area of 520, and its position is
    // then set at height 260.
    rules->setInnerContainerSize(engine::Size(size.width, size.height + 20));
    // Read back instead of reusing the size just passed, so the label is placed by the size the
    // view really took.
    const engine::Size inner = rules->getInnerContainerSize();
    label->setPosition(engine::Vec2(inner.width / 2, inner.height / 2));
}

void MenuPaiWeiSai_Main::setpaihangbang() {
    engine::Node* root = getRootNode();
    if (auto* holder = seek<engine::Node>(root, "jindu")) {
        ring = engine::ProgressTimer::create(engine::Sprite::create(paiweisai::kExperienceRing));
        if (ring) {
            ring->setType(engine::ProgressTimer::Type::Radial);
            // A radial timer uncovers the sprite as a sweep around its centre, here 30 percent of
            // the circle. Without the "jindu" node no ring is made and the member stays null.
            ring->setPercentage(float(kExperiencePercent));
            holder->addChild(ring);
        }
    }
    paiweisai::showPicture(root, "curduanwei", paiweisai::pictureOf(paiweisai::kBadge, 1));
    paiweisai::showPicture(root, "duanweiicon", paiweisai::pictureOf(paiweisai::kBadge, 1));
    paiweisai::showPicture(root, "duanwei", paiweisai::pictureOf(paiweisai::kDivisionBase, 1));
    paiweisai::showPicture(root, "duanweismall", paiweisai::pictureOf(paiweisai::kDivisionMark, 1));
    // The same constant feeds the ring and this label, so the two agree.
    cups::setLabel(root, "curjingyan", QuorvelLib::i2string(kExperiencePercent));
    paiweisai::fillMine(root);
}

void MenuPaiWeiSai_Main::initpaihangbang() {
    auto* holder = seek<engine::Node>(getRootNode(), "paihangbang");
    if (!holder) return;
    for (int rank = 1; rank <= kTopRows; ++rank) {
        engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
        // A row that cannot be loaded ends the list, keeping the rows already added.
        if (!row) return;
        paiweisai::fillRankRow(row, rank, kTopBackground, kTopBadge);
        // Ranks count from 1, so the first row sits one row height below the top: 256 - 52 = 204.
        // The fifth lands at 256 - 260 = -4.
        row->setPosition(engine::Vec2(0, listHeight - rowHeight * float(rank)));
        holder->addChild(row);
    }
}

void MenuPaiWeiSai_Main::onPaiHangBang(engine::Ref*) {
    // Pushed, not replaced, so the hub stays beneath and shows again when the page is popped.
    QuorvelLib::pushScreen<MenuPaiWeiSai_PaiHangBang>();
}

// Matchmaking does not start yet: the click is all.
void MenuPaiWeiSai_Main::onStartPiPei(engine::Ref*) {}

void MenuPaiWeiSai_Main::onZhenRong(engine::Ref*) {
    // The line-up is opened through the table of creators by its type, not by its class as the
    // season's pages are, so no header of that screen is needed here.
    ScreenCreators::shared().push(ScreenType::MenuFormation);
}

void MenuPaiWeiSai_Main::onTingShang(engine::Ref*) {
    QuorvelLib::pushScreen<MenuPaiWeiSai_TingShang>();
}

void MenuPaiWeiSai_Main::onZhanJi(engine::Ref*) {
    QuorvelLib::pushScreen<MenuPaiWeiSai_ZhanJi>();
}

void MenuPaiWeiSai_Main::onMingRen(engine::Ref*) {
    QuorvelLib::pushScreen<MenuPaiWeiSai_MingRenTang>();
}

void MenuPaiWeiSai_Main::onRongYu(engine::Ref*) {
    QuorvelLib::pushScreen<MenuPaiWeiSai_RongYu>();
}

}  // namespace tq
