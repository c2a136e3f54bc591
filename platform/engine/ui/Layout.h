#pragma once
// A plain panel that holds other widgets. With clipping on, touches outside the panel reach
// none of the widgets inside it (the drawing is not clipped in the headless engine).
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

class Layout : public Widget {
public:
    static Layout* create();
    // Anchored at its lower-left corner.
    bool init() override;

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const override { return clipping_; }

protected:
    Layout() = default;

private:
    bool clipping_ = false;
};

}  // namespace ui
}  // namespace engine
