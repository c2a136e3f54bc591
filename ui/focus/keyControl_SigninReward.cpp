/*
 * Finds the strip by name beside the focused control; a child of another type becomes null in the
 * cast, and pageStrip ignores null.
 */
#include "ui/focus/keyControl_SigninReward.h"

#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"

int pageRowStrip(const buttonInfo* focus, focuslist::PagePercents& pagePercents, bool right) {
    if (!focus || !focus->node->getParent()) return 0;
    engine::Node* child = focus->node->getParent()->getChildByName(keyControl_SigninReward::kStripName);
    return focuslist::pageStrip(pagePercents, dynamic_cast<engine::ui::ScrollView*>(child), right);
}
