// Node transforms and coordinate conversion against hand-computed numbers, the placement rule
// of scenes and layers, and the exact-fit view conversion.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Layer.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Mat4.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

constexpr float kTolerance = 1e-4f;

#define EXPECT_POINT(expected, actual)                      \
    do {                                                    \
        const Vec2 e_ = (expected), a_ = (actual);          \
        EXPECT_NEAR(e_.x, a_.x, kTolerance) << "x";         \
        EXPECT_NEAR(e_.y, a_.y, kTolerance) << "y";         \
    } while (0)

class GeometryTest : public testsupport::EngineTest {};

struct NodeSetup {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float rotation;
    float scaleX;
    float scaleY;
};

struct TransformCase {
    const char* what;
    NodeSetup node;
    Vec2 local;
    Vec2 world;
};

Node* makeNode(const NodeSetup& s) {
    Node* n = Node::create();
    n->setPosition(s.position);
    n->setAnchorPoint(s.anchor);
    n->setContentSize(s.size);
    n->setRotation(s.rotation);
    n->setScale(s.scaleX, s.scaleY);
    return n;
}

TEST_F(GeometryTest, NodeToParentMatchesHandComputedPoints) {
    const TransformCase cases[] = {
        // The anchor sits at the position; node space starts at the box's lower left.
        {"centre anchor", {{200, 300}, {0.5f, 0.5f}, {100, 50}, 0, 1, 1}, {0, 0}, {150, 275}},
        {"centre anchor, far corner", {{200, 300}, {0.5f, 0.5f}, {100, 50}, 0, 1, 1}, {100, 50}, {250, 325}},
        // A quarter turn clockwise takes node x to world -y and node y to world +x.
        {"clockwise 90, x axis", {{10, 20}, {0, 0}, {100, 50}, 90, 1, 1}, {10, 0}, {10, 10}},
        {"clockwise 90, y axis", {{10, 20}, {0, 0}, {100, 50}, 90, 1, 1}, {0, 10}, {20, 20}},
        {"clockwise 30", {{0, 0}, {0, 0}, {0, 0}, 30, 1, 1}, {2, 0}, {std::sqrt(3.0f), -1}},
        {"counter-clockwise 45 about the anchor",
         {{0, 0}, {0.5f, 0.5f}, {2, 2}, -45, 1, 1},
         {2, 1},
         {std::sqrt(0.5f), std::sqrt(0.5f)}},
        // Mirroring: scale x of -1 flips about the anchor.
        {"mirrored x", {{200, 300}, {0.5f, 0.5f}, {100, 50}, 0, -1, 1}, {0, 0}, {250, 275}},
        {"mirrored x, far corner", {{200, 300}, {0.5f, 0.5f}, {100, 50}, 0, -1, 1}, {100, 0}, {150, 275}},
        {"scaled then rotated", {{5, 5}, {0, 0}, {10, 10}, 180, 2, 3}, {1, 1}, {3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = makeNode(c.node);
        EXPECT_POINT(c.world, n->convertToWorldSpace(c.local));
        EXPECT_POINT(c.world, n->getNodeToParentTransform().transformPoint(c.local));
        EXPECT_POINT(c.local, n->convertToNodeSpace(c.world));
    }
}

TEST_F(GeometryTest, NestedParentsComposeAndInvertExactly) {
    // parent: at (100, 100), a quarter turn clockwise, scale 2, origin anchor.
    Node* parent = makeNode({{100, 100}, {0, 0}, {10, 10}, 90, 2, 2});
    // child: at (5, 0) in the parent, anchored at its centre, 4 × 2, mirrored on y.
    Node* child = makeNode({{5, 0}, {0.5f, 0.5f}, {4, 2}, 0, 1, -1});
    parent->addChild(child);

    // Child (2, 1) is its anchor: parent (5, 0) -> scaled (10, 0) -> turned (0, -10).
    EXPECT_POINT(Vec2(100, 90), child->convertToWorldSpace(Vec2(2, 1)));
    // Child (4, 2): offset (2, 1) from the anchor, mirrored (2, -1), in parent (7, -1),
    // scaled (14, -2), turned clockwise (-2, -14).
    EXPECT_POINT(Vec2(98, 86), child->convertToWorldSpace(Vec2(4, 2)));
    EXPECT_POINT(Vec2(4, 2), child->convertToNodeSpace(Vec2(98, 86)));
    // Measured from the anchor.
    EXPECT_POINT(Vec2(98, 86), child->convertToWorldSpaceAR(Vec2(2, 1)));
    EXPECT_POINT(Vec2(2, 1), child->convertToNodeSpaceAR(Vec2(98, 86)));
    // The world position of the child's local origin.
    EXPECT_POINT(Vec2(102, 94), child->convertToWorldSpace(Vec2(0, 0)));

    const engine::Mat4 roundTrip = child->getNodeToWorldTransform() * child->getWorldToNodeTransform();
    EXPECT_TRUE(roundTrip.approxEquals(engine::Mat4(), 1e-5f));
    // Moving the parent moves the child.
    parent->setPosition(0, 0);
    EXPECT_POINT(Vec2(0, -10), child->convertToWorldSpace(Vec2(2, 1)));
}

TEST_F(GeometryTest, ZeroScaleHasNoInverseAndContainsNothing) {
    Node* n = makeNode({{10, 10}, {0.5f, 0.5f}, {20, 20}, 0, 0, 0});
    const Vec2 local = n->convertToNodeSpace(Vec2(10, 10));
    EXPECT_TRUE(std::isnan(local.x));
    EXPECT_FALSE(engine::Rect(0, 0, 20, 20).containsPoint(local));
}

TEST_F(GeometryTest, BoundingBoxIsTheTransformedContentBox) {
    Node* n = makeNode({{100, 100}, {0.5f, 0.5f}, {40, 20}, 90, 1, 1});
    const engine::Rect box = n->getBoundingBox();
    EXPECT_NEAR(90, box.getMinX(), kTolerance);
    EXPECT_NEAR(80, box.getMinY(), kTolerance);
    EXPECT_NEAR(20, box.size.width, kTolerance);
    EXPECT_NEAR(40, box.size.height, kTolerance);
}

// Scenes and layers are placed by their lower-left corner whatever their anchor; the anchor
// stays the pivot of scale and rotation.
TEST_F(GeometryTest, LayersAndScenesArePlacedByTheirLowerLeftCorner) {
    struct Case {
        const char* what;
        Node* node;
        Vec2 anchor;
        float scale;
        Vec2 expectedCorner;
    };
    const Case cases[] = {
        {"layer, centre anchor", engine::Layer::create(), {0.5f, 0.5f}, 1, {10, 20}},
        {"layer, top-left anchor", engine::Layer::create(), {0, 1}, 1, {10, 20}},
        {"colour layer, top-left anchor", engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 257, 325),
         {0, 1}, 1, {10, 20}},
        {"scene", engine::Scene::create(), {0.5f, 0.5f}, 1, {10, 20}},
        // Scaled 2 about the centre of a 200 × 100 box whose corner was at (10, 20).
        {"layer, scaled about its anchor", engine::Layer::create(), {0.5f, 0.5f}, 2, {-90, -30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.node->setContentSize(Size(200, 100));
        c.node->setAnchorPoint(c.anchor);
        c.node->setScale(c.scale);
        c.node->setPosition(10, 20);
        EXPECT_TRUE(c.node->isIgnoreAnchorPointForPosition());
        EXPECT_POINT(c.expectedCorner, c.node->convertToWorldSpace(Vec2(0, 0)));
    }

    // The marker layer of the line-up: 257 × 325 at (34, -290) covers y from -290 to 35.
    auto* marker = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 257, 325);
    marker->setAnchorPoint(Vec2(0, 1));
    marker->setPosition(34, -290);
    EXPECT_POINT(Vec2(291, 35), marker->convertToWorldSpace(Vec2(257, 325)));

    // Switched back, a layer follows the rule of plain nodes.
    auto* layer = engine::Layer::create();
    layer->setContentSize(Size(200, 100));
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setPosition(10, 20);
    EXPECT_POINT(Vec2(-90, -30), layer->convertToWorldSpace(Vec2(0, 0)));
}

TEST_F(GeometryTest, ScenesAndLayersFillTheWindow) {
    EXPECT_EQ(Size(1364, 768), engine::Scene::create()->getContentSize());
    EXPECT_EQ(Size(1364, 768), engine::Layer::create()->getContentSize());
    EXPECT_EQ(Size(1364, 768), engine::LayerColor::create(engine::Color4B::black())->getContentSize());
}

TEST_F(GeometryTest, ExactFitScalesEachAxisOnItsOwn) {
    engine::Director& director = engine::Director::shared();
    director.getOpenGLView()->setFrameSize(1920, 1080);
    const struct {
        Vec2 view;
        Vec2 world;
    } cases[] = {
        {{960, 540}, {682, 384}},
        {{0, 0}, {0, 768}},
        {{1920, 1080}, {1364, 0}},
        {{100, 200}, {100 * 1364.0f / 1920, 880 * 768.0f / 1080}},
    };
    for (const auto& c : cases) {
        EXPECT_POINT(c.world, director.convertViewToWorld(c.view));
        EXPECT_POINT(c.view, director.convertWorldToView(c.world));
    }
    EXPECT_EQ(Size(1364, 768), director.getWinSize());
    EXPECT_NEAR(1920.0f / 1364, director.getOpenGLView()->getScaleX(), 1e-6);
    EXPECT_NEAR(1080.0f / 768, director.getOpenGLView()->getScaleY(), 1e-6);
}

TEST_F(GeometryTest, WithoutADesignResolutionTheWindowIsTheFrame) {
    engine::GLView* view = engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 800, 600));
    engine::Director::shared().setOpenGLView(view);
    EXPECT_EQ(Size(800, 600), engine::Director::shared().getWinSize());
    EXPECT_POINT(Vec2(10, 590), engine::Director::shared().convertViewToWorld(Vec2(10, 10)));
}

}  // namespace
