#pragma once
// A clipping panel whose content lives in an inner container that can be larger than the
// view (the scroll view's own content size) and is moved to scroll. List views are scroll
// views. The rules (docs/engine-widgets.md):
//
// - Children added to the scroll view go into the inner container, at their own positions;
//   the child lookups and removals (getChildren, getChildByName, getChildByTag, removeChild,
//   removeAllChildren) work on the inner container's children too.
// - The inner container is anchored at its lower-left corner, at a position in the view's
//   space, and is never smaller than the view on either axis: a smaller size is raised to the
//   view's. After its size or the view's size changes the view shows the top left: inner
//   x = 0, inner y = view height − inner height.
// - The scroll range: inner x from view width − inner width to 0, inner y from view height −
//   inner height to 0.
// - Vertical percent: 0 % is the top (y = view h − inner h), 100 % the bottom (y = 0).
//   Horizontal percent: 0 % is the left (x = 0), 100 % the right (x = view w − inner w).
//   Linear in between. Jumps clamp to the scroll range (125 % is the bottom), and read back as
//   the inverse: NaN on an axis where the inner size equals the view's (nothing to scroll).
// - setInnerContainerPosition places the container exactly where it is told, even outside
//   the range (tests and screens place it directly); the read-back then lies outside 0-100.
// - A drag (a touch that began on the view, then moves) moves the container by the finger's
//   movement on the axes of the direction, clamped to the range; no inertia, no bounce.
// - jumpToChild shows a descendant of the inner container with the least movement on each
//   axis that can scroll, clamped to the range; a child larger than the view shows its top
//   (its left).
#include <string>
#include <vector>

#include "platform/engine/ui/Layout.h"

namespace engine {
namespace ui {

class ScrollView : public Layout {
public:
    enum class Direction { None, Vertical, Horizontal, Both };

    static ScrollView* create();
    // Clipping and touches on, vertical, an inner container at the origin.
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // The view's size; the inner container is raised to it where smaller.
    void setContentSize(const Size& size) override;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Not-a-number is ignored with a log line.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    // A node below the inner container (anything else is refused with a log line).
    void jumpToChild(const Node* child);

    // The lowest inner position of the scroll range (the highest is (0, 0)).
    Vec2 getMinInnerPosition() const;

    void onTouchMoved(Touch* touch, Event* event) override;

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    const std::vector<Node*>& getChildren() const override;
    size_t getChildrenCount() const override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    ScrollView() = default;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* source) override;
    bool isInternalChild(const Node* child) const override { return child == inner_; }

private:
    bool scrollsVertically() const {
        return direction_ == Direction::Vertical || direction_ == Direction::Both;
    }
    bool scrollsHorizontally() const {
        return direction_ == Direction::Horizontal || direction_ == Direction::Both;
    }
    // Raises the inner size to the view's and shows the top left.
    void fitInner(const Size& requested);
    Vec2 clampToRange(const Vec2& position) const;

    Direction direction_ = Direction::Vertical;
    Layout* inner_ = nullptr;
};

// A scroll view used as a list.
class ListView : public ScrollView {
public:
    static ListView* create();

protected:
    ListView() = default;
    Widget* createCloneInstance() const override;
};

}  // namespace ui
}  // namespace engine
