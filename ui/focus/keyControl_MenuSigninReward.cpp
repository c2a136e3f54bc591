/*
 * Keeps a vertical list scrolled to the focus: the grid update places the pointer, then the follow
 * turns the pointer's position into a scroll percentage, so that order matters.
 */
#include "ui/focus/keyControl_MenuSigninReward.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"
#include "ui/focus/ListScroll.h"

int keyControl_MenuSigninReward::initex(KeyMgr* manager, const engine::Vec2& origin) {
    keyControl_gezi::initex(manager, origin);
    listOrigin = origin;
    return 0;
}

int keyControl_MenuSigninReward::updata(float dt) {
    keyControl_gezi::updata(dt);
    followVertically();
    return 0;
}

void keyControl_MenuSigninReward::followVertically() {
    engine::Node* pointer = keyMgr ? keyMgr->getPointer() : nullptr;
    if (!scrollView || !pointer) return;
    const float range = scrollView->getInnerContainerSize().height - scrollView->getContentSize().height;
    // Content no taller than the view: nothing to scroll.
    if (!(range > 0.0f)) return;
    const float innerY = scrollView->getInnerContainerPosition().y;
    // With range 1000, inner y -400 and the pointer 100 above the target line, r is 500 / 1000 - 1
    // = -0.5, a jump to 50 %.
    const float r = ((pointer->getPosition().y - centerPos.y + listOrigin.y) - innerY) / range - 1.0f;
    focuslist::jumpToPercentVertical(scrollView, -100.0f * std::clamp(r, -1.0f, 0.0f));
}
