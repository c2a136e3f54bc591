/*
 * Keeps a horizontal list scrolled to the focus: the grid update places the pointer first, and the
 * follow then derives the scroll percentage from where it stands.
 */
#include "ui/focus/keyControl_ScrollView.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"
#include "ui/focus/ListScroll.h"

int keyControl_ScrollView::initex(KeyMgr* manager, const engine::Vec2& origin) {
    keyControl_gezi::initex(manager, origin);
    listOrigin = origin;
    return 0;
}

int keyControl_ScrollView::updata(float dt) {
    keyControl_gezi::updata(dt);
    followHorizontally();
    return 0;
}

void keyControl_ScrollView::followHorizontally() {
    engine::Node* pointer = keyMgr ? keyMgr->getPointer() : nullptr;
    if (!scrollView || !pointer) return;
    const float range = scrollView->getInnerContainerSize().width - scrollView->getContentSize().width;
    // Content no wider than the view: nothing to scroll.
    if (!(range > 0.0f)) return;
    const float innerX = scrollView->getInnerContainerPosition().x;
    // With range 1000, inner x -400 and the pointer 100 right of x = centre x - list origin x, r
    // is (-100 - 400) / 1000 = -0.5, a jump to 50 %.
    const float r = ((centerPos.x - pointer->getPosition().x) - listOrigin.x + innerX) / range;
    focuslist::jumpToPercentHorizontal(scrollView, -100.0f * std::clamp(r, -1.0f, 0.0f));
}
