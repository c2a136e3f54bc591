#pragma once
// A plain panel that holds other widgets. With clipping on, the panel hides what lies outside
// it: touches outside the panel reach none of the widgets inside it, and while its subtree is
// drawn the renderer clips to the panel's world rectangle (see Renderer.h: entries wholly
// outside are left out of the draw log, the others carry the clip).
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
    // The panel's content rectangle in world points (the box around its corners when it is
    // rotated): the rectangle it clips to.
    Rect getWorldClipRect() const;

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    Layout() = default;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* source) override;

private:
    bool clipping_ = false;
};

}  // namespace ui
}  // namespace engine
