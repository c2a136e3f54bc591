/*
 * Scrolls a list view to a percentage for the focus states. pageStrip works from the percentage it
 * stored last, not from the view's current position, so the map entry and the jump must stay in
 * step.
 */
#include "ui/focus/ListScroll.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/ui/ScrollView.h"

namespace focuslist {

void jumpToPercentHorizontal(engine::ui::ScrollView* view, float percent) {
    if (view) view->jumpToPercentHorizontal(percent);
}

void jumpToPercentVertical(engine::ui::ScrollView* view, float percent) {
    if (view) view->jumpToPercentVertical(percent);
}

int pageStrip(PagePercents& pagePercents, engine::ui::ScrollView* strip, bool right) {
    if (!strip) return 0;
    auto stored = pagePercents.find(strip);
    if (stored == pagePercents.end()) return 0;
    const float innerWidth = strip->getInnerContainerSize().width;
    // The negated comparison also refuses NaN; the division below needs a positive width.
    if (!(innerWidth > 0.0f)) {
        engine::log("reward strip %s has no inner width", strip->getName().c_str());
        return 0;
    }
    // A 300 wide view over 1200 gives a page of 25: right from 90 stops at 100, left from 10 at 0.
    const float page = 100.0f * strip->getContentSize().width / innerWidth;
    float percent = stored->second + (right ? page : -page);
    if (right) {
        percent = std::min(percent, 100.0f);
    } else {
        percent = std::max(percent, 0.0f);
    }
    jumpToPercentHorizontal(strip, percent);
    stored->second = percent;
    return 0;
}

}  // namespace focuslist
