#include "framework/NodeEffects.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/Texture2D.h"
#include "tests/support/Frames.h"
#include "tests/support/ResourceTest.h"

namespace {

using testsupport::step;

class NodeEffectsTest : public testsupport::ResourceTest {
protected:
    engine::Node* nodeOnStage() {
        if (!stage_) stage_ = startStage();
        engine::Node* node = engine::Node::create();
        stage_->addChild(node);
        return node;
    }

private:
    engine::Scene* stage_ = nullptr;
};

TEST_F(NodeEffectsTest, FloatingGoesUpDownAndBackInTwoOverSpeedSeconds) {
    engine::Node* node = nodeOnStage();
    node->setVisible(false);
    QuorvelLib::flowNode(node, 10.0f, 2.0f);  // quarter cycles of 0.25 s
    EXPECT_TRUE(node->isVisible());

    const std::vector<float> expectedY{10, 0, -10, 0, 10};
    for (float y : expectedY) {
        step(0.25f);
        EXPECT_NEAR(node->getPositionY(), y, 1e-3);
    }
}

TEST_F(NodeEffectsTest, TaggedAnimationsReplaceEachOtherWhileBouncesStack) {
    engine::Node* node = nodeOnStage();
    QuorvelLib::flowNode(node, 5.0f, 1.0f);
    QuorvelLib::flowNode(node, 5.0f, 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "one floating animation";

    QuorvelLib::rotateNode(node, 2.0f);
    step(0.5f);
    EXPECT_NEAR(node->getRotation(), 90.0f, 1e-3);
    QuorvelLib::heartBeat(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u) << "floating and the heartbeat; the spin stopped";
    step(0.5f);
    EXPECT_NEAR(node->getRotation(), 90.0f, 1e-3);
    EXPECT_NE(node->getActionByTag(QuorvelLib::kSpinActionTag), nullptr);

    QuorvelLib::rotateNode(node, -1.0f);
    step(0.25f);
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-3) << "a negative period turns anticlockwise";
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u) << "the spin replaced the heartbeat";

    engine::Node* bouncer = nodeOnStage();
    QuorvelLib::scaleBounceNode(bouncer, 1.2f, 1.0f, 0.5f);
    QuorvelLib::scaleBounceNode(bouncer, 1.2f, 1.0f, 0.5f);
    EXPECT_EQ(bouncer->getNumberOfRunningActions(), 2u);

    QuorvelLib::flowNode(nullptr, 1, 1);
    QuorvelLib::heartBeat(nullptr);
}

TEST_F(NodeEffectsTest, HeartbeatSquashesStretchesAndRests) {
    engine::Node* node = nodeOnStage();
    QuorvelLib::heartBeat(node);
    step(0.1f);
    EXPECT_NEAR(node->getScaleX(), 1.05f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 0.95f, 1e-4);
    step(0.1f);
    EXPECT_NEAR(node->getScaleX(), 0.95f, 1e-4);
    step(0.1f);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4);
    step(0.9f);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4) << "resting";
    step(0.15f);  // 0.05 s into the next cycle
    EXPECT_GT(node->getScaleX(), 1.0f);
}

// A layer holding a sprite that holds a batch node of another picture.
struct PictureTree {
    engine::Node* root;
    engine::Sprite* sprite;
    engine::SpriteBatchNode* batch;
};

class NodeTreeTest : public NodeEffectsTest {
protected:
    PictureTree tree() {
        picture("a.png", 4, 4);
        picture("b.png", 8, 8);
        PictureTree t{engine::Node::create(), engine::Sprite::create("a.png"),
                      engine::SpriteBatchNode::create("b.png")};
        t.root->addChild(t.sprite);
        t.sprite->addChild(t.batch);
        t.batch->addChild(engine::Sprite::createWithTexture(t.batch->getTexture()));
        return t;
    }
};

TEST_F(NodeTreeTest, FilteringReachesEveryTextureOfTheSubtree) {
    const PictureTree t = tree();
    QuorvelLib::setAlias(t.root);
    EXPECT_EQ(t.sprite->getTexture()->getFilter(), engine::TextureFilter::Nearest);
    EXPECT_EQ(t.batch->getTexture()->getFilter(), engine::TextureFilter::Nearest);
    QuorvelLib::setAntiAlias(t.sprite);
    EXPECT_EQ(t.sprite->getTexture()->getFilter(), engine::TextureFilter::Linear);
    EXPECT_EQ(t.batch->getTexture()->getFilter(), engine::TextureFilter::Linear);
    QuorvelLib::setAlias(nullptr);
}

TEST_F(NodeTreeTest, GreyAndBackGiveEveryNodeItsOwnProgramState) {
    const PictureTree t = tree();
    const std::vector<engine::Node*> all{t.root, t.sprite, t.batch, t.batch->getChildren().front()};

    QuorvelLib::shaderGray(t.root);
    std::set<engine::ProgramState*> states;
    for (engine::Node* n : all) {
        ASSERT_NE(n->getProgramState(), nullptr);
        EXPECT_EQ(n->getProgramState()->getProgramName(), engine::ProgramState::kGreyScale);
        states.insert(n->getProgramState());
    }
    EXPECT_EQ(states.size(), all.size());

    QuorvelLib::shaderFSB(t.root);
    QuorvelLib::shaderBorder(t.root);
    EXPECT_EQ(t.sprite->getProgramState()->getProgramName(), engine::ProgramState::kGreyScale) << "no effect";

    QuorvelLib::resetShaderGray(t.sprite);
    EXPECT_EQ(t.root->getProgramState()->getProgramName(), engine::ProgramState::kGreyScale)
        << "above: untouched";
    for (size_t i = 1; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->getProgramState()->getProgramName(), engine::ProgramState::kTexturedColoured);
    }
    QuorvelLib::shaderGray(nullptr);
    QuorvelLib::resetShaderBorder(nullptr);
}

}  // namespace
