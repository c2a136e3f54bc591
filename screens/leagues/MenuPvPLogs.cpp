/*
 * Turns the stored PvP log into a scrolling list, one lightweight row record per entry, and builds
 * the row nodes later. onInit loads the layout, wires the button and fills the list, in that
 * order, since both later steps look up nodes under the root. rows then calls realcreateinfo for a
 * record, during the first update in initLogList or from the per-frame one in onUpdate. Focus
 * moves between the row buttons in keyState and the screen's own button through up and down.
 */
#include "screens/leagues/MenuPvPLogs.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kRowPointer(400, 0);

const GlobalData::PvPLog_t& logs() {
    return GlobalData::sharedGlobalData()->getPvPLog();
}

using lookup::setLabel;

std::string wording(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

}  // namespace

// The largest unit that fits wins and the smaller remainder is mostly dropped: 90000 s gives text
// 365 with 1. Minutes survive only beside hours: 3725 s gives 1 and 62 % 60 = 2 for text 366,
// while 7230 s gives 120 % 60 = 0 and so text 367 with 2.
std::string MenuPvPLogs::matchAge(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = (seconds / 60) % 60;
    if (seconds >= 86400) return textWith(365, seconds / 86400);
    if (seconds >= 3600) {
        if (minutes >= 1)
            return fillTexts(wording(366), {QuorvelLib::i2string(hours), QuorvelLib::i2string(minutes)});
        return textWith(367, hours);
    }
    if (seconds / 60 >= 1) return textWith(368, seconds / 60);
    return textWith(369, seconds % 60);
}

std::string MenuPvPLogs::fansTotal(int total) {
    return total < 0 ? QuorvelLib::i2string(total) : QuorvelLib::string_format("+%d", total);
}

bool MenuPvPLogs::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    initLogList();
    return true;
}

void MenuPvPLogs::initbutton() {
    auto* ok = seek<engine::ui::Button>(getRootNode(), "btnOk");
    if (ok) {
        ok->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onOk();
        });
    }
    registersimplebutton("", ok, kPointer);
    KeyMgr::initex(this);
}

void MenuPvPLogs::initLogList() {
    list = seek<engine::ui::ScrollView>(getRootNode(), "ScrollView_1");
    keyState.scrollView = list;
    const int n = int(logs().size());
    rows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowHeight);
    int total = 0;
    for (int i = 0; i < n; ++i) {
        // Y grows upwards, so the first entry gets the highest value. With 6 rows of 80 the
        // positions run from 480 down to 80 inside a container of 560; with 3 rows they hang from
        // the list height of 400, at 320, 240 and 160.
        const float y = n > visibleRows ? rowHeight * float(n) - rowHeight * float(i)
                                        : listHeight - rowHeight * float(i + 1);
        rows.add(JiLvinfo{0, y, i, 0, 0});
        // Summed from the log itself, so the total doesn't depend on which rows have been built.
        total += logs()[size_t(i)].myFansGot;
    }
    if (list && n > visibleRows)
        list->setInnerContainerSize(engine::Size(listWidth, rowHeight * float(n + 1)));
    setLabel(getRootNode(), "fans", fansTotal(total));
    rows.update();
}

void MenuPvPLogs::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    rows.update();
}

void MenuPvPLogs::realcreateinfo(const JiLvinfo& row) {
    // The stored list is read again at every build: a row past its end is dropped.
    if (!list || row.index < 0 || size_t(row.index) >= logs().size()) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    const auto& entry = logs()[size_t(row.index)];
    if (auto* bonus = seek<engine::ui::Button>(item, "btnGetBonus")) {
        // A drag that starts on the button scrolls the list.
        bonus->setSwallowTouches(false);
        keyState.registersimplebutton("", bonus, kRowPointer);
        // Only the first row button built installs the focus. Rows built later just register, so
        // they can't pull the focus back from the button below.
        if (!focusStarted) {
            keyState.initex(this, kPointer);
            focusStarted = true;
        }
    }
    setLabel(item, "oppoName", entry.opName);
    setLabel(item, "oppoLevel", QuorvelLib::string_format("Lv %d", int(entry.opLevel)));
    setLabel(item, "time", matchAge(entry.matchTime));
    item->setPosition(engine::Vec2(row.x, row.y));
    list->addChild(item);
}

void MenuPvPLogs::onOk() {
    QuorvelLib::Director::popScene();
}

void MenuPvPLogs::up() {
    // Without a registered row button the focus stays where it is.
    if (!keyState.isInstalled() && !keyState.getButtons().empty()) keyState.initex(this, kPointer);
}

void MenuPvPLogs::down() {
    if (keyState.isInstalled()) keyState.leave();
}

}  // namespace tq
