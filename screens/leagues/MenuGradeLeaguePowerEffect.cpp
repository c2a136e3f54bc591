/*
 * Fills in the power text and starts the ball turning while the layout loads, then lets the end of
 * the timeline lead on to the match preview.
 */
#include "screens/leagues/MenuGradeLeaguePowerEffect.h"

#include "framework/NodeEffects.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

bool MenuGradeLeaguePowerEffect::onInit() {
    engine::Timeline* timeline = loadCSB(kLayout, true, false, kAnimation);
    if (layoutFailed()) return false;
    if (timeline) timeline->setAnimationEndCallFunc(kAnimation, [this] { onEnd(); });
    engine::Node* root = getRootNode();
    // Power is read only here, so setPower has to come before onInit; a power of 20 is shown as
    // 120.
    if (auto* label = seek<engine::ui::Text>(root, "powerEffect"))
        label->setString(textWith(1583, power + 100));
    if (auto* ball = seek<engine::Node>(root, "rotateBall")) QuorvelLib::rotateNode(ball, kSecondsPerTurn);
    return true;
}

void MenuGradeLeaguePowerEffect::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuGradeLeaguePowerEffect::onEnd() {
    ScreenCreators::shared().push(ScreenType::ScnPreview);
}

}  // namespace tq
