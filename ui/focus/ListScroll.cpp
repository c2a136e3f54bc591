#include "ui/focus/ListScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/ui/ScrollView.h"

namespace focuslist {

namespace {

// The scroll view's own jumps where the engine has them; otherwise the same rule applied to
// the inner container directly.
template <class View>
auto jumpHorizontal(View* view, float percent, int)
    -> decltype(view->jumpToPercentHorizontal(percent), void()) {
    view->jumpToPercentHorizontal(percent);
}
template <class View>
void jumpHorizontal(View* view, float percent, long) {
    if (std::isnan(percent)) return;
    const float range = view->getInnerContainerSize().width - view->getContentSize().width;
    engine::Vec2 inner = view->getInnerContainerPosition();
    // Nothing to scroll: the left end.
    inner.x = range > 0.0f ? -range * std::clamp(percent, 0.0f, 100.0f) / 100.0f : 0.0f;
    view->setInnerContainerPosition(inner);
}

template <class View>
auto jumpVertical(View* view, float percent, int) -> decltype(view->jumpToPercentVertical(percent), void()) {
    view->jumpToPercentVertical(percent);
}
template <class View>
void jumpVertical(View* view, float percent, long) {
    if (std::isnan(percent)) return;
    const float range = view->getInnerContainerSize().height - view->getContentSize().height;
    engine::Vec2 inner = view->getInnerContainerPosition();
    // Nothing to scroll: the top.
    inner.y = range > 0.0f ? -range * (1.0f - std::clamp(percent, 0.0f, 100.0f) / 100.0f) : -range;
    view->setInnerContainerPosition(inner);
}

}  // namespace

void jumpToPercentHorizontal(engine::ui::ScrollView* view, float percent) {
    if (view) jumpHorizontal(view, percent, 0);
}

void jumpToPercentVertical(engine::ui::ScrollView* view, float percent) {
    if (view) jumpVertical(view, percent, 0);
}

int pageStrip(PagePercents& pagePercents, engine::ui::ScrollView* strip, bool right) {
    if (!strip) return 0;
    auto stored = pagePercents.find(strip);
    if (stored == pagePercents.end()) return 0;
    const float innerWidth = strip->getInnerContainerSize().width;
    if (!(innerWidth > 0.0f)) {
        engine::log("reward strip %s has no inner width", strip->getName().c_str());
        return 0;
    }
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
