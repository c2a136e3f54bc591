#pragma once
// A node that draws simple shapes given in its own space: segments with round ends and filled
// dots, in float RGBA colours. Headless: the shapes are kept in the order drawn and the node's
// draw appends one "drawNode" entry carrying them and the line width.
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static constexpr float kDefaultLineWidth = 2.0f;

    static DrawNode* create(float lineWidth = kDefaultLineWidth);

    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void clear() { shapes_.clear(); }
    const std::vector<DrawShape>& getShapes() const { return shapes_; }

    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    // The shapes lie anywhere in node space: never left out of a frame.
    bool getOwnDrawBox(Rect&) const override { return false; }

protected:
    DrawNode() = default;

private:
    std::vector<DrawShape> shapes_;
    float lineWidth_ = kDefaultLineWidth;
};

}  // namespace engine
