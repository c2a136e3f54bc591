#include "ui/focus/keyControl_MenuVIP.h"

#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"

int keyControl_MenuVIP::left() {
    return page(false);
}

int keyControl_MenuVIP::right() {
    return page(true);
}

int keyControl_MenuVIP::page(bool right) {
    const buttonInfo* focus = getCurButton();
    if (!focus || focus->name != kBonusControl)
        return right ? keyControl_gezi::right() : keyControl_gezi::left();
    // The strip is the control's first scroll-view child (a titled button holds its title
    // label as a child too); a control without one pages nothing.
    engine::ui::ScrollView* strip = nullptr;
    for (engine::Node* child : focus->node->getChildren()) {
        strip = dynamic_cast<engine::ui::ScrollView*>(child);
        if (strip) break;
    }
    return focuslist::pageStrip(pagePercents, strip, right);
}
