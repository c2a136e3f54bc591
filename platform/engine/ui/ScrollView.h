#pragma once
// A clipping panel whose content lives in an inner container that can be larger than the
// view (the scroll view's own content size) and is moved to scroll. List views are scroll
// views. This holds the direction, the view and the inner container with its size and
// position; content is added to the inner container (getInnerContainer()).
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

protected:
    ScrollView() = default;

private:
    Direction direction_ = Direction::Vertical;
    Layout* inner_ = nullptr;
};

// A scroll view used as a list.
class ListView : public ScrollView {
public:
    static ListView* create();

protected:
    ListView() = default;
};

}  // namespace ui
}  // namespace engine
