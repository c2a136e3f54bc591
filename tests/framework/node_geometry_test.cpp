#include "framework/NodeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/IntervalActions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "tests/support/Frames.h"
#include "tests/support/ResourceTest.h"

namespace {

using engine::Vec2;
using QuorvelLib::NPOINT;
using QuorvelLib::NRECT;

constexpr double kTwoPi = 6.283185307179586;

// The standard window maps view (x, y) to world (x, 768 - y).
Vec2 viewOf(float worldX, float worldY) {
    return Vec2(worldX, 768.0f - worldY);
}

struct PolygonCase {
    const char* what;
    std::vector<NPOINT> polygon;
    NPOINT point;
    bool inside;
};

TEST(NodeGeometryPlaneTest, PointInPolygonCountsEdgesFromLowerEndIncludedToUpperEndExcluded) {
    const std::vector<NPOINT> triangle{{0, 0}, {10, 0}, {0, 10}};
    const std::vector<NPOINT> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // An L shape: the notch at the upper right is outside.
    const std::vector<NPOINT> ell{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
    const std::vector<PolygonCase> cases{
        {"inside the triangle", triangle, {2, 2}, true},
        {"beyond the slanted edge", triangle, {6, 6}, false},
        {"on the bottom edge", triangle, {5, 0}, true},
        {"on the top edge of a square", square, {5, 10}, false},
        {"on the left edge of a square", square, {0, 5}, true},
        {"on the right edge of a square", square, {10, 5}, false},
        {"left of a square", square, {-1, 5}, false},
        {"in the foot of the L", ell, {8, 2}, true},
        {"in the notch of the L", ell, {8, 8}, false},
        {"in the stem of the L", ell, {2, 8}, true},
        {"no vertices", {}, {0, 0}, false},
    };
    for (const PolygonCase& c : cases) {
        const NPOINT* vertices = c.polygon.empty() ? nullptr : c.polygon.data();
        EXPECT_EQ(QuorvelLib::pointInPolygon(c.point, vertices, static_cast<int>(c.polygon.size())), c.inside)
            << c.what;
    }
    EXPECT_FALSE(QuorvelLib::pointInPolygon({2, 2}, triangle.data(), 0)) << "a count of 0 ignores the array";
}

TEST(NodeGeometryPlaneTest, RectanglesThatTouchIntersectInBothForms) {
    struct Case {
        const char* what;
        NRECT a, b;
        bool hit;
    };
    const std::vector<Case> cases{
        {"touching edges", {0, 0, 10, 10}, {10, 0, 5, 5}, true},
        {"a gap of half a unit", {0, 0, 10, 10}, {10.5f, 0, 5, 5}, false},
        {"touching corners", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
        {"one inside the other", {0, 0, 10, 10}, {2, 2, 1, 1}, true},
        {"below", {0, 0, 10, 10}, {0, -6, 5, 5}, false},
        {"touching from below", {0, 0, 10, 10}, {0, -5, 5, 5}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuorvelLib::intersect(c.a, c.b), c.hit) << c.what;
        EXPECT_EQ(QuorvelLib::intersect(c.b, c.a), c.hit) << c.what << ", swapped";
        EXPECT_EQ(QuorvelLib::intersect(c.a.x, c.a.y, c.a.x + c.a.width, c.a.y + c.a.height, c.b.x, c.b.y,
                                        c.b.x + c.b.width, c.b.y + c.b.height),
                  c.hit)
            << c.what << ", as boxes";
    }
}

TEST(NodeGeometryPlaneTest, AnglesComeIntoRangeAndNeverLoopOnHugeValues) {
    struct Case {
        const char* what;
        double value;
        double expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> degrees{
        {"360", 360, 0},         {"-30", -30, 330},     {"0", 0, 0},
        {"359.5", 359.5, 359.5}, {"720.5", 720.5, 0.5}, {"-360", -360, 0},
        {"-725", -725, 355},     {"infinity", inf, 0},  {"minus infinity", -inf, 0},
    };
    for (const Case& c : degrees) EXPECT_DOUBLE_EQ(QuorvelLib::angleIn2PI(c.value), c.expected) << c.what;

    const std::vector<Case> radians{
        {"2π stays", kTwoPi, kTwoPi}, {"4π comes down to 2π", 2 * kTwoPi, kTwoPi},
        {"7", 7, 7 - kTwoPi},         {"-π/2", -kTwoPi / 4, 3 * kTwoPi / 4},
        {"-2π", -kTwoPi, 0},          {"0", 0, 0},
        {"infinity", inf, 0},
    };
    for (const Case& c : radians) EXPECT_DOUBLE_EQ(QuorvelLib::radIn2PI(c.value), c.expected) << c.what;

    const double hugeDegrees = QuorvelLib::angleIn2PI(1e300);
    EXPECT_TRUE(hugeDegrees >= 0 && hugeDegrees < 360) << hugeDegrees;
    const double hugeRadians = QuorvelLib::radIn2PI(-1e300);
    EXPECT_TRUE(hugeRadians >= 0 && hugeRadians <= kTwoPi) << hugeRadians;
    EXPECT_EQ(QuorvelLib::angleIn2PI(std::nan("")), 0);

    EXPECT_DOUBLE_EQ(QuorvelLib::angleDis(350, 10), 20);
    EXPECT_DOUBLE_EQ(QuorvelLib::angleDis(10, 350), 20);
    EXPECT_DOUBLE_EQ(QuorvelLib::angleDis(10, 190), 180);
    EXPECT_DOUBLE_EQ(QuorvelLib::distance(1, 2, 4, 6), 5);
}

class NodeGeometryTest : public testsupport::ResourceTest {
protected:
    // A 100 × 50 node anchored at its centre at world (200, 300), scaled 0.3 × 1.7, on stage.
    engine::Node* placedNode() {
        engine::Scene* scene = startStage();
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(100, 50));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(200, 300);
        node->setScale(0.3f, 1.7f);
        scene->addChild(node);
        return node;
    }
};

TEST_F(NodeGeometryTest, HitTestScalesTheContentRectangleAroundTheAnchorAndRestoresTheScales) {
    engine::Node* node = placedNode();
    // Half extents at scale 0.3 × 1.7: 15 by 42.5.
    struct Case {
        const char* what;
        Vec2 world;
        float sx, sy;
        bool inside;
    };
    const std::vector<Case> cases{
        {"the anchor", {200, 300}, 1, 0, true},
        {"just inside the right edge", {214, 300}, 1, 0, true},
        {"just outside the right edge", {216, 300}, 1, 0, false},
        {"inside the top edge", {200, 342}, 1, 0, true},
        {"above the top edge", {200, 343}, 1, 0, false},
        {"outside, inside a doubled area", {225, 300}, 2, 0, true},
        {"the y factor 0 takes the x factor", {200, 380}, 2, 0, true},
        {"a y factor of its own", {200, 380}, 2, 1, false},
        {"a shrunk area", {210, 300}, 0.5f, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuorvelLib::isPointInNode(node, viewOf(c.world.x, c.world.y), c.sx, c.sy), c.inside)
            << c.what;
        EXPECT_EQ(node->getScaleX(), 0.3f) << c.what;
        EXPECT_EQ(node->getScaleY(), 1.7f) << c.what;
    }
}

TEST_F(NodeGeometryTest, HitTestLeavesABorderPointOutside) {
    engine::Scene* scene = startStage();
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(10, 10));
    scene->addChild(node);  // lower-left corner at the origin
    EXPECT_FALSE(QuorvelLib::isPointInNode(node, viewOf(0, 5), 1, 0));
    EXPECT_FALSE(QuorvelLib::isPointInNode(node, viewOf(10, 5), 1, 0));
    EXPECT_TRUE(QuorvelLib::isPointInNode(node, viewOf(5, 5), 1, 0));
    EXPECT_FALSE(QuorvelLib::isPointInNode(nullptr, viewOf(5, 5), 1, 0));
}

TEST_F(NodeGeometryTest, ViewPointsConvertIntoTheNodeAndItsParent) {
    engine::Node* parent = placedNode();  // node space origin at world (185, 257.5)
    engine::Node* child = engine::Node::create();
    parent->addChild(child);

    const Vec2 inParent = QuorvelLib::viewPoint2ParentLocal(child, viewOf(200, 300));
    EXPECT_NEAR(inParent.x, 50, 1e-3);
    EXPECT_NEAR(inParent.y, 25, 1e-3);
    const Vec2 local = QuorvelLib::viewPoint2Local(parent, viewOf(200, 300));
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 25, 1e-3);

    engine::Node* loose = engine::Node::create();
    loose->setPosition(40, 40);
    EXPECT_EQ(QuorvelLib::viewPoint2ParentLocal(loose, viewOf(12, 34)), Vec2(12, 34)) << "the world point";

    // Positions in another node's space and distances between nodes in world space.
    child->setPosition(50, 25);  // at world (200, 300)
    engine::Node* other = engine::Node::create();
    other->setPosition(203, 304);
    parent->getParent()->addChild(other);
    const Vec2 childInOther = QuorvelLib::positionOfNode(other, child);
    EXPECT_NEAR(childInOther.x, -3, 1e-3);
    EXPECT_NEAR(childInOther.y, -4, 1e-3);
    EXPECT_NEAR(QuorvelLib::nodedistance(child, other), 5.0f, 1e-4);
    EXPECT_EQ(QuorvelLib::positionOfNode(other, loose), Vec2(40 - 203, 40 - 304))
        << "no parent: its position";
}

TEST_F(NodeGeometryTest, FrontAndBackReorderEverySibling) {
    engine::Node* parent = engine::Node::create();
    std::vector<engine::Node*> kids;
    for (int z : {5, -2, 3}) {
        engine::Node* kid = engine::Node::create();
        parent->addChild(kid, z);
        kids.push_back(kid);
    }
    QuorvelLib::bringToFront(kids[1]);
    EXPECT_EQ(kids[0]->getLocalZOrder(), 0);
    EXPECT_EQ(kids[2]->getLocalZOrder(), 0);
    EXPECT_EQ(kids[1]->getLocalZOrder(), 1);
    EXPECT_EQ(parent->getChildren().back(), kids[1]);

    QuorvelLib::sendToBack(kids[1]);
    EXPECT_EQ(kids[0]->getLocalZOrder(), 1);
    EXPECT_EQ(kids[2]->getLocalZOrder(), 1);
    EXPECT_EQ(kids[1]->getLocalZOrder(), 0);
    EXPECT_EQ(parent->getChildren().front(), kids[1]);

    QuorvelLib::bringToFront(parent);  // no parent: nothing
    QuorvelLib::bringToFront(nullptr);
    EXPECT_EQ(parent->getLocalZOrder(), 0);
}

TEST_F(NodeGeometryTest, ReparentingMovesTheNodeWithItsActions) {
    engine::Node* from = engine::Node::create();
    engine::Node* to = engine::Node::create();
    from->retain();
    to->retain();
    engine::Node* node = engine::Node::create();
    from->addChild(node);
    node->runAction(engine::RotateBy::create(1.0f, 90.0f));
    const unsigned refsBefore = node->getReferenceCount();

    QuorvelLib::changeParentNode(node, to);
    EXPECT_EQ(node->getParent(), to);
    EXPECT_EQ(from->getChildrenCount(), 0u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getReferenceCount(), refsBefore) << "the new parent's reference replaces the old one's";

    QuorvelLib::changeParentNode(node, to);  // already there
    EXPECT_EQ(to->getChildrenCount(), 1u);

    engine::Node* loose = engine::Node::create();
    QuorvelLib::changeParentNode(loose, from);
    EXPECT_EQ(loose->getParent(), from);
    from->release();
    to->release();
}

TEST_F(NodeGeometryTest, SpriteFileChangeShowsTheWholePictureOrNothingChanges) {
    picture("a.png", 20, 10);
    picture("b.png", 64, 32);
    engine::Sprite* sprite = engine::Sprite::create("a.png", engine::Rect(2, 2, 5, 5));
    ASSERT_NE(sprite, nullptr);

    QuorvelLib::changeSpriteFile(sprite, "missing.png");
    EXPECT_NE(sprite->getTexturePath().find("a.png"), std::string::npos);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(2, 2, 5, 5));

    QuorvelLib::changeSpriteFile(sprite, "b.png");
    EXPECT_NE(sprite->getTexturePath().find("b.png"), std::string::npos);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 64, 32));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(64, 32));
}

}  // namespace
