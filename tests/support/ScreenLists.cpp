/*
 * Checks scrolling lists, focus moves and reward strips on live engine nodes. expectLazyList
 * counts the rows, lets scrollThrough jump and run frames, then counts again; both settle the
 * list's direction by the same rule. Failures go through gtest, where an ASSERT ends only the
 * helper, so the calling test carries on.
 */
#include "tests/support/ScreenLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "platform/engine/LayoutRecord.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/support/Frames.h"
#include "tests/support/ScreenTest.h"

namespace testsupport {

namespace {

// Horizontal needs an inner container that is wider than the view and not taller. A list that fits
// its view, or overflows both ways, therefore counts as vertical.
bool vertical(const engine::ui::ScrollView* list) {
    return list->getInnerContainerSize().height > list->getContentSize().height ||
           list->getInnerContainerSize().width <= list->getContentSize().width;
}

float placeOf(const engine::Node* row, bool isVertical) {
    return isVertical ? row->getPosition().y : row->getPosition().x;
}

}  // namespace

std::vector<engine::Node*> rowsOf(engine::ui::ScrollView* list, const std::string& rowLayout) {
    std::vector<engine::Node*> rows;
    if (!list) return rows;
    for (engine::Node* child : list->getInnerContainer()->getChildren()) {
        if (engine::LayoutRecord::originOf(child) == rowLayout) rows.push_back(child);
    }
    return rows;
}

void scrollThrough(engine::ui::ScrollView* list) {
    if (!list) return;
    const bool isVertical = vertical(list);
    const float view = isVertical ? list->getContentSize().height : list->getContentSize().width;
    const float inner =
        isVertical ? list->getInnerContainerSize().height : list->getInnerContainerSize().width;
    const float range = inner - view;
    step();
    if (range <= 0) return;
    // Rounding up makes the last jump land on the end: a view of 300 over an inner 1000 leaves a
    // range of 700 and three jumps, to about 42.9, 85.7 and, capped, 100 percent.
    const int steps = static_cast<int>(std::ceil(range / view));
    for (int i = 1; i <= steps; ++i) {
        const float percent = std::min(100.0f, 100.0f * static_cast<float>(i) * view / range);
        if (isVertical) {
            list->jumpToPercentVertical(percent);
        } else {
            list->jumpToPercentHorizontal(percent);
        }
        step();
    }
}

void expectLazyList(engine::ui::ScrollView* list, const std::string& rowLayout,
                    const std::vector<float>& expected, const engine::Size& innerSize) {
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, innerSize.width);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, innerSize.height);
    const bool isVertical = vertical(list);
    const size_t before = rowsOf(list, rowLayout).size();
    if (expected.size() > 1) {
        EXPECT_LT(before, expected.size()) << "every row was built before the list scrolled";
    }
    scrollThrough(list);
    std::vector<engine::Node*> rows = rowsOf(list, rowLayout);
    // A row must stay a child after it leaves the view, since the count is taken only at the end.
    // Stopping on a mismatch also keeps places[i] in range below.
    ASSERT_EQ(rows.size(), expected.size()) << "rows built after scrolling through";
    std::vector<float> places;
    for (engine::Node* row : rows) places.push_back(placeOf(row, isVertical));
    std::vector<float> want = expected;
    // Both sides are sorted, so neither child order nor the caller's order matters.
    std::sort(places.begin(), places.end());
    std::sort(want.begin(), want.end());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(places[i], want[i], 0.01f) << "row " << i;
}

void expectFocusOrder(const std::function<void(Key)>& press, const std::function<std::string()>& focus,
                      const std::vector<Key>& keys, const std::vector<std::string>& names) {
    ASSERT_EQ(keys.size(), names.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        press(keys[i]);
        EXPECT_EQ(focus(), names[i]) << "after key " << i;
    }
}

void expectRewardStrip(engine::Node* strip, size_t count) {
    ASSERT_NE(strip, nullptr);
    engine::Node* holder = strip;
    // A scroll view keeps its items in the inner container; a plain node holds them directly.
    if (auto* list = dynamic_cast<engine::ui::ScrollView*>(strip)) holder = list->getInnerContainer();
    ASSERT_EQ(holder->getChildren().size(), count);
    for (engine::Node* child : holder->getChildren()) {
        EXPECT_FLOAT_EQ(child->getContentSize().width, 140.0f);
        EXPECT_FLOAT_EQ(child->getContentSize().height, 162.0f);
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(child)) EXPECT_FALSE(widget->isSwallowTouches());
    }
}

// A band runs from its key to just before the next one, so keys must ascend. Keys 1, 2, 5 give
// text 270 with 1, text 361 with 2 and 4, and text 362 with 5. The last key is tested for first,
// which keeps keys[i + 1] in bounds.
std::vector<std::string> bandLabels(const std::vector<int>& keys) {
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    std::vector<std::string> labels;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int k = keys[i];
        if (i + 1 >= keys.size()) {
            labels.push_back(QuorvelLib::string_format(texts->getText(362).c_str(), k));
        } else if (keys[i + 1] == k + 1) {
            labels.push_back(QuorvelLib::string_format(texts->getText(270).c_str(), k));
        } else {
            labels.push_back(QuorvelLib::string_format(texts->getText(361).c_str(), k, keys[i + 1] - 1));
        }
    }
    return labels;
}

}  // namespace testsupport
