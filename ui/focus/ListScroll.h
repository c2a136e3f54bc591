#pragma once
// Scrolling for the list focus states: jumps of a scroll view to a percentage without
// animation (the scroll view's own rule, docs/engine-widgets.md: horizontally 0 % is the left
// end, vertically 0 % the top, clamped to 0 to 100), and the paging of a horizontal reward strip.
#include <map>

namespace engine {
namespace ui {
class ScrollView;
}
}  // namespace engine

namespace focuslist {

// The percentages each reward strip was last paged to, by strip (not owned).
using PagePercents = std::map<engine::ui::ScrollView*, float>;

void jumpToPercentHorizontal(engine::ui::ScrollView* view, float percent);
void jumpToPercentVertical(engine::ui::ScrollView* view, float percent);

// Pages the strip by 100 × view width / inner width percent, left (backward) or right, stopping
// at 0 and 100, and stores the new percentage. Nothing for a null strip, a strip that is not in
// the map, or a strip whose inner width is not positive. Returns 0 (the key is handled).
int pageStrip(PagePercents& pagePercents, engine::ui::ScrollView* strip, bool right);

}  // namespace focuslist
