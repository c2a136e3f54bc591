/*
 * Turns the match log of the stored league state into rows of a scroll list. onInit queues one
 * light entry per match, and pendingRows calls realcreateinfo back for each entry when its row has
 * to be built, either at once in refreshMatchList or later from onUpdate. An entry carries an
 * index and a position, not the match itself, so the log is read again at build time and the index
 * checked against it. The first row that registers its button also binds keyState to the screen.
 */
#include "screens/leagues/MenuLenguegameView.h"

#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/leagues/LeagueRules.h"
#include "ui/ScreenLookup.h"
#include "userGradeLeague_types.h"

namespace tq {

namespace {

const engine::Vec2 kListOrigin(100, 0);
const engine::Vec2 kRowPointer(450, 0);

// Returns a reference into the shared store, so each call sees the league state as it stands at
// that moment.
const clubsim::transport::userGradeLeague::Response& league() {
    return GlobalData::sharedGlobalData()->getMyGradLeague();
}

using lookup::setLabel;

}  // namespace

bool MenuLenguegameView::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    refreshMatchList();
    return true;
}

void MenuLenguegameView::refreshMatchList() {
    list = seek<engine::ui::ScrollView>(getRootNode(), "listBonus");
    keyState.scrollView = list;
    pendingRows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowHeight);
    const int n = int(league().MatchLogs.size());
    queueLeagueRows(pendingRows, list, n, visibleRows, rowHeight, listHeight, listWidth);
    if (auto* empty = seek<engine::Node>(getRootNode(), "empty")) empty->setVisible(n == 0);
    // Builds the rows already in view without waiting for the first onUpdate.
    pendingRows.update();
}

void MenuLenguegameView::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    pendingRows.update();
}

void MenuLenguegameView::realcreateinfo(const JiLvinfo& info) {
    // The stored state may have been replaced since the row was queued: a row without its match
    // is dropped.
    const auto& logs = league().MatchLogs;
    // The negative test comes before the cast: -1 as size_t would be a huge number.
    if (!list || info.index < 0 || size_t(info.index) >= logs.size()) {
        engine::log("league match row %d has no match, not built", info.index);
        return;
    }
    engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
    if (!row) return;
    if (auto* focus = seek<engine::ui::Button>(row, "btnGetBonus")) {
        // A drag that starts on the row scrolls the list.
        focus->setSwallowTouches(false);
        // Read before the registration below, which adds a button and would make the answer false
        // for the first row too.
        const bool first = keyState.getButtons().empty();
        keyState.registersimplebutton("", focus, kRowPointer);
        if (first) keyState.initex(this, kListOrigin);
    }
    const auto& match = logs[size_t(info.index)];
    auto* texts = QuorvelLib::TextManager::sharedTextManager();
    setLabel(row, "home", texts->getText(match.IsHomeTeam ? 1702 : 1703));
    setLabel(row, "score", QuorvelLib::string_format("%d : %d", match.MyGoalCount, match.OpGoalCount));
    setLabel(row, "name", findOppNameById(match.OpponentUserId));
    // Points lost (a server that takes some) read "-2", not "+-2".
    setLabel(row, "points", match.ScoreChange < 0 ? QuorvelLib::i2string(match.ScoreChange)
                                                  : QuorvelLib::string_format("+%d", match.ScoreChange));
    row->setPosition(engine::Vec2(info.x, info.y));
    list->addChild(row);
}

// An opponent who is not on the stored leaderboard leaves the row's name blank; the row is still
// built.
std::string MenuLenguegameView::findOppNameById(int userId) {
    for (const auto& entry : league().Leaderboard) {
        if (entry.UserBriefBase.Id == userId) return entry.UserBriefBase.Name;
    }
    return "";
}

}  // namespace tq
