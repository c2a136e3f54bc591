#include "platform/engine/DrawNode.h"

namespace engine {

DrawNode* DrawNode::create(float lineWidth) {
    auto* node = new DrawNode();
    node->lineWidth_ = lineWidth;
    return finishCreate(node, node->init());
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    DrawShape shape;
    shape.kind = DrawShape::Kind::Segment;
    shape.from = from;
    shape.to = to;
    shape.radius = radius;
    shape.color = color;
    shapes_.push_back(shape);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    DrawShape shape;
    shape.kind = DrawShape::Kind::Dot;
    shape.from = position;
    shape.radius = radius;
    shape.color = color;
    shapes_.push_back(shape);
}

void DrawNode::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    static const SharedText kDrawNode("drawNode");
    DrawEntry& e = newDrawEntry(renderer, kDrawNode, transform);
    e.shapes = shapes_;
    e.lineWidth = lineWidth_;
    renderer.keepEntry();
}

}  // namespace engine
