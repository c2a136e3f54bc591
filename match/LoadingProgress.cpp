/*
 * Starts the ball's rotation once, then places bar and ball from the elapsed time on each call.
 */
#include "match/LoadingProgress.h"

#include "framework/NodeEffects.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/LoadingBar.h"
#include "ui/ScreenLookup.h"

namespace tq {

void startLoadingLook(engine::Node* root) {
    engine::Director::shared().purgeCachedData();
    if (auto* ball = seek<engine::Node>(root, "ball")) QuorvelLib::rotateNode(ball, 2.0f);
}

void showLoadingProgress(engine::Node* root, float elapsed) {
    auto* bar = seek<engine::ui::LoadingBar>(root, "progressSize");
    // The ball takes its position from the bar, so without a bar it does not move along either.
    if (!bar) return;
    bar->setPercent(elapsed * 100.0f);
    if (auto* ball = seek<engine::Node>(root, "ball")) {
        ball->setPositionX(bar->getPositionX() + bar->getContentSize().width * elapsed);
    }
}

}  // namespace tq
