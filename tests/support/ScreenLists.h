#pragma once
// Checks that list screens share, on top of the screen harness (ScreenTest.h).
//
//   scrollThrough(list, step)      moves a list from its first end to its last in view-sized
//                                  steps, a frame after each, so lazily built rows appear;
//   expectLazyList(...)            the list's inner size, and every row of the row layout built
//                                  exactly once at its expected place once scrolled through;
//   expectFocusOrder(test, keys)   the registration names focused after each key;
//   expectRewardStrip(strip, n)    n children of 140 by 162 that do not swallow touches;
//   bandLabels(keys)               the rank band labels of a list of reward keys (texts 270,
//                                  361 and 362), the expected texts of a band list.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {
class Node;
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace testsupport {

enum class Key;

// The rows made from the layout file among the list's inner children, in child order.
std::vector<engine::Node*> rowsOf(engine::ui::ScrollView* list, const std::string& rowLayout);

// From the start end (top of a vertical list, left of a horizontal one) to the other, one
// view at a time, stepping one frame after each jump (and one before the first).
void scrollThrough(engine::ui::ScrollView* list);

// The list's inner container is innerSize; before scrolling no more rows than fit in the view
// and one margin are built; after scrollThrough every expected position (y of a vertical list,
// x of a horizontal one, in order) holds exactly one row of the layout, and no other row exists.
void expectLazyList(engine::ui::ScrollView* list, const std::string& rowLayout,
                    const std::vector<float>& expected, const engine::Size& innerSize);

// Presses each key (through press) and reads the focused registration name after it.
void expectFocusOrder(const std::function<void(Key)>& press, const std::function<std::string()>& focus,
                      const std::vector<Key>& keys, const std::vector<std::string>& names);

// A reward strip: exactly count children, each 140 by 162, none swallowing touches.
void expectRewardStrip(engine::Node* strip, size_t count);

// "Rank k" for a band of one rank, "Ranks k-m" for a wider band, "Rank k and below" for the
// last key, in the wording of the text table.
std::vector<std::string> bandLabels(const std::vector<int>& keys);

}  // namespace testsupport
