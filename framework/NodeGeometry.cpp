/*
 * Answers geometry questions on plain numbers and on scene nodes, and changes a node's order,
 * parent or picture. Touch points go from view to world through the director, then into a node's
 * space; node positions go to world through the parent first, which is the common ground for
 * comparing nodes under different parents. The hit test briefly changes the node it examines,
 * while the other queries only read.
 */
#include "framework/NodeGeometry.h"

#include <cmath>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace QuorvelLib {
namespace {

constexpr double kTwoPi = 6.283185307179586;

engine::Vec2 viewToWorld(const engine::Vec2& viewPoint) {
    return engine::Director::shared().convertViewToWorld(viewPoint);
}

// Gives the node one local z and every other child of its parent the other, in child order.
void reorderAmongSiblings(engine::Node* node, int othersZ, int nodeZ) {
    if (!node || !node->getParent()) return;
    // A copy: every z change re-sorts the parent's children.
    const std::vector<engine::Node*> siblings = node->getParent()->getChildren();
    for (engine::Node* sibling : siblings) {
        // The siblings' earlier z values are lost: children at 5, 2 and -1 all end on the same
        // value.
        if (sibling != node) sibling->setLocalZOrder(othersZ);
    }
    node->setLocalZOrder(nodeZ);
}

}  // namespace

bool pointInPolygon(const NPOINT& point, const NPOINT* vertices, int count) {
    if (!vertices || count < 1) return false;
    // Counts the edges crossed by a ray going right from the point; an odd count means inside. In
    // the square (0,0), (4,0), (4,4), (0,4), the point (1,1) crosses only the right edge, at x 4.
    // One or two vertices never give an odd count.
    int crossings = 0;
    for (int i = 0; i < count; ++i) {
        const NPOINT& a = vertices[i];
        const NPOINT& b = vertices[(i + 1) % count];
        // A level edge has no single crossing, and its zero height would be the divisor below.
        if (a.y == b.y) continue;
        if (std::fmin(a.y, b.y) > point.y) continue;
        // With the test above, a corner shared by two rising edges counts once: at y 4, an edge
        // from 0 to 4 is skipped and one from 4 to 8 counts.
        if (std::fmax(a.y, b.y) <= point.y) continue;
        const double x = (static_cast<double>(point.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                             (static_cast<double>(b.y) - a.y) +
                         a.x;
        // Strictly to the right, so in that square (0,1) on the left edge is inside and (4,1) on
        // the right edge is outside.
        if (x > point.x) ++crossings;
    }
    return crossings % 2 == 1;
}

bool intersect(const NRECT& a, const NRECT& b) {
    return b.x + b.width >= a.x && a.x + a.width >= b.x && a.y + a.height >= b.y && b.y + b.height >= a.y;
}

bool intersect(float minX1, float minY1, float maxX1, float maxY1, float minX2, float minY2, float maxX2,
               float maxY2) {
    return minX1 <= maxX2 && maxX1 >= minX2 && maxY1 >= minY2 && minY1 <= maxY2;
}

double distance(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// Both reductions take the exact remainder, which equals what subtracting whole turns one at a
// time gives within the first turn and never loops on huge or infinite values.
double radIn2PI(double radians) {
    if (!std::isfinite(radians)) return 0.0;
    if (radians > kTwoPi) {
        const double rest = std::fmod(radians, kTwoPi);
        // Exact multiples above one turn land on 2π, not 0, in line with 2π itself staying as it
        // is.
        return rest == 0.0 ? kTwoPi : rest;
    }
    if (radians < 0.0) {
        const double rest = std::fmod(radians, kTwoPi);
        return rest < 0.0 ? rest + kTwoPi : 0.0;
    }
    return radians;
}

double angleIn2PI(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    if (degrees >= 360.0) return std::fmod(degrees, 360.0);
    if (degrees < 0.0) {
        const double rest = std::fmod(degrees, 360.0);
        // -30 leaves -30 and becomes 330; -720 leaves no remainder and gives 0.
        return rest < 0.0 ? rest + 360.0 : 0.0;
    }
    return degrees;
}

double angleDis(double a, double b) {
    // The difference may go either way round: 350 and 10 give 340, 10 and 350 give 20, and both
    // end as 20.
    const double d = angleIn2PI(a - b);
    return std::fmin(d, 360.0 - d);
}

bool isPointInNode(engine::Node* node, const engine::Vec2& viewPoint, float scaleX, float scaleY) {
    if (!node) return false;
    const float oldX = node->getScaleX();
    const float oldY = node->getScaleY();
    // The conversion below uses the node's scale, so enlarging the node shrinks the local distance
    // from its anchor. With scale 1, width 100, a centred anchor and factor 1.2, a point 55 to the
    // side maps to about 45.8, within the half width of 50.
    node->setScaleX(oldX * scaleX);
    node->setScaleY(oldY * (scaleY == 0.0f ? scaleX : scaleY));
    const engine::Vec2 local = node->convertToNodeSpace(viewToWorld(viewPoint));
    const engine::Size& size = node->getContentSize();
    const bool inside = local.x > 0 && local.x < size.width && local.y > 0 && local.y < size.height;
    // The saved values are put back, not divided back, so rounding or a zero factor cannot alter
    // the node. An exit added before this must restore them too.
    node->setScaleX(oldX);
    node->setScaleY(oldY);
    return inside;
}

engine::Vec2 viewPoint2Local(engine::Node* node, const engine::Vec2& viewPoint) {
    const engine::Vec2 world = viewToWorld(viewPoint);
    return node ? node->convertToNodeSpace(world) : world;
}

engine::Vec2 viewPoint2ParentLocal(engine::Node* node, const engine::Vec2& viewPoint) {
    const engine::Vec2 world = viewToWorld(viewPoint);
    if (!node || !node->getParent()) return world;
    // This is the space the node's own position is given in, so the result can be used as its new
    // position.
    return node->getParent()->convertToNodeSpace(world);
}

engine::Vec2 worldPositionOf(const engine::Node* node) {
    // Null counts as the world origin, also in positionOfNode and nodedistance, which rely on
    // this.
    if (!node) return engine::Vec2();
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Vec2 positionOfNode(engine::Node* target, engine::Node* node) {
    const engine::Vec2 world = worldPositionOf(node);
    return target ? target->convertToNodeSpace(world) : world;
}

float nodedistance(engine::Node* a, engine::Node* b) {
    const engine::Vec2 pa = worldPositionOf(a);
    const engine::Vec2 pb = worldPositionOf(b);
    const float dx = pb.x - pa.x;
    const float dy = pb.y - pa.y;
    return std::sqrt(dx * dx + dy * dy);
}

void bringToFront(engine::Node* node) {
    reorderAmongSiblings(node, 0, 1);
}

void sendToBack(engine::Node* node) {
    reorderAmongSiblings(node, 1, 0);
}

void changeParentNode(engine::Node* node, engine::Node* newParent) {
    if (!node || !newParent || node->getParent() == newParent) return;
    // Leaving the old parent drops its hold on the node, which could free it before addChild; the
    // guard keeps it alive until the end. The position is not converted, so a node that must stay
    // in place on screen needs positionOfNode for the new parent, taken before the move.
    engine::RefGuard keep(node);
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    newParent->addChild(node);
}

void changeSpriteFile(engine::Sprite* sprite, const std::string& path) {
    if (!sprite) return;
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(path);
    if (!texture) return;
    sprite->setTexture(texture);
    // The rectangle follows the new texture's size, so a picture of another size is not cut to the
    // old one's area.
    sprite->setTextureRect(engine::Rect(engine::Vec2(), texture->getContentSize()));
}

}  // namespace QuorvelLib
