#include "framework/QvrlCircleSprite.h"

#include <gtest/gtest.h>

#include "framework/Director.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Scene.h"
#include "tests/support/Frames.h"
#include "tests/support/ResourceTest.h"

namespace {

using QuorvelLib::QvrlCircleSprite;
using testsupport::step;

class CircleSpriteTest : public testsupport::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        QuorvelLib::Director::s_designWidth = 1364.0f;
        QuorvelLib::Director::s_designHeight = 768.0f;
    }

    QvrlCircleSprite* strip(int startIndex) {
        if (!stage_) stage_ = startStage();
        QvrlCircleSprite* sprite = QvrlCircleSprite::create("bg.png");
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setstartindex(startIndex);
        stage_->addChild(sprite);
        return sprite;
    }

    engine::Scene* stage_ = nullptr;
};

TEST_F(CircleSpriteTest, TwoStripsScrollSideBySideAndWrapAfterAFullWidth) {
    picture("bg.png", 1364, 768);
    QvrlCircleSprite* left = strip(0);
    QvrlCircleSprite* right = strip(1);

    step();
    EXPECT_EQ(left->getOffsetX(), 1363.0f) << "-1 wraps into the width";
    EXPECT_EQ(left->getPosition(), engine::Vec2(-1, 0));
    EXPECT_EQ(right->getPosition(), engine::Vec2(1363, 0));

    for (int f = 1; f < 100; ++f) step();
    EXPECT_EQ(left->getPosition(), engine::Vec2(-100, 0));
    EXPECT_EQ(right->getPosition(), engine::Vec2(1264, 0));

    for (int f = 100; f < 1364; ++f) step();
    EXPECT_EQ(left->getOffsetX(), 0.0f) << "back after 1364 frames";
    EXPECT_EQ(left->getPosition(), engine::Vec2(0, 0)) << "the slot left of the screen ends at 0";
    EXPECT_EQ(right->getPosition(), engine::Vec2(0, 0));
}

TEST_F(CircleSpriteTest, SmallPicturesTakeTheFirstSlotOnScreenFromTheirStartIndex) {
    picture("bg.png", 400, 300);
    QvrlCircleSprite* sprite = strip(2);
    sprite->setStepX(50);
    sprite->setStepY(-100);
    step();
    EXPECT_EQ(sprite->getOffsetX(), 50.0f);
    EXPECT_EQ(sprite->getOffsetY(), 200.0f);
    // Row 0 (y = -100) reaches onto the screen; column 2 starts at 50 - 400 + 800.
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(450, -100));

    sprite->setstartindex(6);  // every slot from there lies right of the screen
    sprite->setPosition(7, 7);
    step();
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(7, 7));

    sprite->setstartindex(-1000000000);
    step();
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(-250, 0)) << "offsets 150 and 0: the first slot on screen";

    sprite->retain();
    sprite->removeFromParent();
    step();
    EXPECT_EQ(sprite->getOffsetX(), 150.0f) << "off stage it stands still";
    sprite->release();
}

// The screen is the framework's design size, whatever the engine's view says; the columns end
// at int(width / picture width) + 2, the last one that a step larger than the picture can bring
// onto the screen.
TEST_F(CircleSpriteTest, TilesAreMeasuredAgainstTheDesignSizeUpToTheLastColumn) {
    picture("bg.png", 400, 300);
    engine::Director::shared().getOpenGLView()->setDesignResolutionSize(1000, 600,
                                                                        engine::ResolutionPolicy::ExactFit);
    const struct {
        int startIndex;
        float stepX;
        engine::Vec2 position;
    } cases[] = {
        {4, 50, engine::Vec2(1250, 0)},     // 50 - 400 + 4 * 400: right of 1000, left of 1364
        {5, -1000, engine::Vec2(1000, 0)},  // offset -600: column 5 is the last one, on screen
        {6, -1000, engine::Vec2(7, 7)},     // past the last column: the sprite stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startIndex);
        QvrlCircleSprite* sprite = strip(c.startIndex);
        sprite->setStepX(c.stepX);
        sprite->setPosition(7, 7);
        step();
        EXPECT_EQ(sprite->getPosition(), c.position);
        sprite->removeFromParent();
    }
}

}  // namespace
