#include "match/GameEndScreen.h"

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

void GameEndScreen::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    pendingRows.update();
}

}  // namespace tq
