#include "screens/leagues/MenuLeagueHistory.h"

#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "screens/leagues/LeagueRules.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string wording(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// The grade's name in the stored grade table; empty for a grade it does not hold.
std::string gradeName(int gradeId) {
    const auto& grades = data()->getGradLeagues().GradeLeagues;
    auto found = grades.find(gradeId);
    return found == grades.end() ? std::string() : found->second.Name;
}

const engine::Vec2 kListOrigin(100, 0);
const engine::Vec2 kRowPointer(450, 0);
constexpr int kTitleText = 1576;
constexpr int kRankText = 1568;
constexpr int kPromotedText = 1569;
constexpr int kRelegatedText = 1570;
constexpr int kStayedText = 1571;

}  // namespace

std::string MenuLeagueHistory::GetLogInfo(int date, int gradeId, int rank, unsigned char gradeChange,
                                          int newGradeId) {
    std::string line = QuorvelLib::timeStamp2DateWithoutYear(date) + "," + gradeName(gradeId) + "," +
                       textWith(kRankText, rank) + ",";
    if (gradeChange == 0) return line + wording(kStayedText);
    return line + wording(gradeChange == 1 ? kPromotedText : kRelegatedText) + gradeName(newGradeId);
}

bool MenuLeagueHistory::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    if (auto* title = seek<engine::ui::TextBMFont>(getRootNode(), "title"))
        title->setString(wording(kTitleText));
    InitList();
    return true;
}

void MenuLeagueHistory::InitList() {
    list = seek<engine::ui::ScrollView>(getRootNode(), "listBonus");
    keyState.scrollView = list;
    const int n = int(data()->getMyGradLeague().GradeChangeLogs.size());
    pendingRows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowHeight);
    queueLeagueRows(pendingRows, list, n, visibleRows, rowHeight, listHeight, listWidth);
    if (auto* empty = seek<engine::Node>(getRootNode(), "empty")) empty->setVisible(n == 0);
    // The rows in view are built at once: the first one takes the focus, and the pointer shows
    // from the screen's first frame.
    pendingRows.update();
}

void MenuLeagueHistory::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    pendingRows.update();
}

void MenuLeagueHistory::realcreateinfo(const JiLvinfo& row) {
    // The stored state is read again at every build: a late answer of the league may have
    // stored a shorter log, and a row past its end is dropped.
    const auto& logs = data()->getMyGradLeague().GradeChangeLogs;
    if (!list || row.index < 0 || size_t(row.index) >= logs.size()) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    if (auto* target = seek<engine::ui::Button>(item, "btnGetBonus")) {
        // A drag that starts on the row scrolls the list.
        target->setSwallowTouches(false);
        // The first row registered binds the list's focus, which focuses it.
        const bool first = keyState.getButtons().empty();
        keyState.registersimplebutton("", target, kRowPointer);
        if (first) keyState.initex(this, kListOrigin);
    }
    const auto& entry = logs[size_t(row.index)];
    if (auto* line = seek<engine::ui::Text>(item, "data"))
        line->setString(GetLogInfo(entry.Date, entry.GradeId, entry.Rank,
                                   static_cast<unsigned char>(entry.GradeChange), entry.NewGradeId));
    item->setPosition(engine::Vec2(row.x, row.y));
    list->addChild(item);
}

}  // namespace tq
