#pragma once
// Free functions for plane geometry and for placing scene nodes: hit tests and conversions of
// touch points, distances and angles, drawing order, re-parenting and swapping a sprite's
// picture. Stateless, main thread only. View points are window pixels with y down, as touches
// report them; every function that takes one converts it through the director's view first.
#include <string>

#include "platform/engine/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace QuorvelLib {

struct NPOINT {
    float x;
    float y;
};

// Corner with the smallest coordinates, then the size.
struct NRECT {
    float x;
    float y;
    float width;
    float height;
};

// --- Plane geometry ---------------------------------------------------------------------------

// Even-odd rule over the edges vertex i → i + 1 (the last joins the first). An edge counts for
// the y range from its lower end included to its upper end excluded, so a point on a bottom edge
// is inside and one on a top edge outside. Fewer than one vertex contains nothing.
bool pointInPolygon(const NPOINT& point, const NPOINT* vertices, int count);

// Overlapping or touching rectangles (shared edges and corners count).
bool intersect(const NRECT& a, const NRECT& b);
// The same for boxes given as min x, min y, max x, max y of the first, then of the second.
bool intersect(float minX1, float minY1, float maxX1, float maxY1, float minX2, float minY2, float maxX2,
               float maxY2);

double distance(double x1, double y1, double x2, double y2);

// Radians into 0..2π: values above 2π come down by whole turns to (0, 2π] (2π itself stays 2π),
// negative ones go up to [0, 2π). Degrees into [0, 360). Infinite and NaN inputs give 0; huge
// ones are reduced in one step, never by an open-ended loop.
double radIn2PI(double radians);
double angleIn2PI(double degrees);
// The smaller angle between two directions in degrees, 0 to 180.
double angleDis(double a, double b);

// --- Nodes ------------------------------------------------------------------------------------

// True when the view point falls strictly inside the node's content rectangle, the node's scale
// multiplied by the factors for the test (a zero y factor takes the x factor), so factors above 1
// widen the touch area around the anchor. The node's scales are restored afterwards.
bool isPointInNode(engine::Node* node, const engine::Vec2& viewPoint, float scaleX, float scaleY);
// The view point in the node's own space, and in its parent's (the world point without one).
engine::Vec2 viewPoint2Local(engine::Node* node, const engine::Vec2& viewPoint);
engine::Vec2 viewPoint2ParentLocal(engine::Node* node, const engine::Vec2& viewPoint);

// Where the node's position lies in world space (its own position without a parent).
engine::Vec2 worldPositionOf(const engine::Node* node);
// The node's world position in the target's space (the world position without a target).
engine::Vec2 positionOfNode(engine::Node* target, engine::Node* node);
// Single-precision distance of the two nodes' world positions.
float nodedistance(engine::Node* a, engine::Node* b);

// Drawing order among siblings: the other children get local z 0 (1), the node 1 (0). Nothing
// for a null node or one without a parent.
void bringToFront(engine::Node* node);
void sendToBack(engine::Node* node);

// Moves the node under the new parent with the plain add-child operation. The node keeps its
// actions and schedules (it is not cleaned up on the way). Nothing when the parent is already
// the new one, or for a null node or parent.
void changeParentNode(engine::Node* node, engine::Node* newParent);

// Shows the whole picture of the file on the sprite; a file that gives no texture leaves the
// sprite as it was.
void changeSpriteFile(engine::Sprite* sprite, const std::string& path);

}  // namespace QuorvelLib
