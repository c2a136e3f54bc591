/*
 * Connects the stored match result and its two clubs to the shared score and goal-list helpers.
 * Setting up the list only queues rows; the per-frame update then lets the queue build them
 * through a callback into this object. Up and down go to the goal list first and fall back to the
 * menu when it has nothing to scroll.
 */
#include "match/GameEndScreen.h"

#include <algorithm>

#include "framework/Director.h"
#include "game/GlobalData.h"
#include "platform/engine/ui/ScrollView.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenLookup.h"

namespace tq {

void GameEndScreen::showScores() {
    GlobalData* store = GlobalData::sharedGlobalData();
    showMatchScores(getRootNode(), store->getGameResult(), store->CurrentClub0.get(),
                    store->CurrentClub1.get());
}

void GameEndScreen::resetMatchSpeed() {
    // The cast gives null when there is no overlay or it is of another type; the speed is then
    // left alone.
    if (auto* overlay = dynamic_cast<NotificationScene*>(QuorvelLib::Director::getNotificationScene())) {
        overlay->resetAnimSpeed();
    }
}

void GameEndScreen::initDetailList() {
    detailList = seek<engine::ui::ScrollView>(getRootNode(), "detail");
    GoalListGeometry geometry;
    geometry.listWidth = listWidth;
    geometry.viewHeight = viewHeight;
    geometry.visibleLines = visibleLines;
    geometry.lineHeight = lineHeight;
    queueGoalRows(pendingRows, detailList, GlobalData::sharedGlobalData()->getGameResult(), geometry,
                  [this](const JiLvinfo& row) { realcreateinfo(row); });
}

void GameEndScreen::realcreateinfo(const JiLvinfo& row) {
    GlobalData* store = GlobalData::sharedGlobalData();
    buildGoalRow(row, detailList, store->getGameResult(), store->CurrentClub0.get(),
                 store->CurrentClub1.get());
}

bool GameEndScreen::scrollGoals(float direction) {
    if (!detailList) return false;
    const float inner = detailList->getInnerContainerSize().height;
    const float view = detailList->getContentSize().height;
    if (inner <= view) return false;
    // Percentages refer to the hidden height, not the whole: with view 280 and inner 770, half a
    // view is 140 / 490 × 100, about 28.6 percent. The early return above keeps the divisor
    // positive.
    const float step = 0.5f * view / (inner - view) * 100.0f;
    const float percent = std::clamp(detailList->getScrolledPercentVertical() + direction * step, 0.0f, 100.0f);
    detailList->jumpToPercentVertical(percent);
    return true;
}

void GameEndScreen::up() {
    if (!scrollGoals(-1)) MenuCommon::up();
}

void GameEndScreen::down() {
    if (!scrollGoals(1)) MenuCommon::down();
}

void GameEndScreen::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    pendingRows.update();
}

}  // namespace tq
