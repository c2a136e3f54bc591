#pragma once
// Drags a vertical list a step a frame, 37 points, up and down between its ends, as a finger or
// the remote's follow does: the list benchmarks' scrolling frames. A list shorter than its view
// stays at its place.
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/ScrollView.h"

namespace clubsim_bench {

class ListDrag {
public:
    explicit ListDrag(engine::ui::ScrollView* list)
        : list_(list), lowest_(list->getMinInnerPosition().y), y_(lowest_) {}
    void step() {
        y_ += step_;
        if (y_ > 0 || y_ < lowest_) {
            step_ = -step_;
            y_ += 2 * step_;
        }
        if (lowest_ >= 0) y_ = 0;
        list_->setInnerContainerPosition(engine::Vec2(0, y_));
    }

private:
    engine::ui::ScrollView* list_;
    float lowest_;
    float y_;
    float step_ = 37.0f;
};

}  // namespace clubsim_bench
