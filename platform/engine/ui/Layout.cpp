/*
 * Draws a panel's subtree under an optional clip rectangle and computes that rectangle in world
 * space. The clip query and the visit both send the panel's corners through a transform and box
 * them, so they agree on the area when given the same transform.
 */
#include "platform/engine/ui/Layout.h"

#include <algorithm>

namespace engine {
namespace ui {
namespace {

// Widening from the first corner keeps the box right when a rotation or a negative scale swaps the
// corners. A 100 by 50 panel turned 90 degrees counter-clockwise about its origin gives Rect(-50,
// 0, 50, 100).
Rect boxThrough(const Mat4& transform, const Size& size) {
    const Vec2 corners[4] = {transform.transformPoint({0, 0}), transform.transformPoint({size.width, 0}),
                             transform.transformPoint({0, size.height}),
                             transform.transformPoint({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

Layout* Layout::create() {
    auto* l = new Layout();
    return finishCreate(l, l->init());
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    return true;
}

Rect Layout::getWorldClipRect() const {
    return boxThrough(getNodeToWorldTransform(), getContentSize());
}

void Layout::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!clipping_ || !isVisible()) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The push and the pop must stay paired around the subtree's visit, or the clip would leak
    // onto whatever is drawn next.
    renderer.pushClip(boxThrough(parentTransform * getNodeToParentTransform(), getContentSize()));
    Widget::visit(renderer, parentTransform, parentFlags);
    renderer.popClip();
}

Widget* Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copyProperties(const Widget* source) {
    Widget::copyProperties(source);
    if (const auto* layout = dynamic_cast<const Layout*>(source)) clipping_ = layout->clipping_;
}

}  // namespace ui
}  // namespace engine
