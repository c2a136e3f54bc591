#include "framework/QvrlCircleSprite.h"

#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "tests/support/Frames.h"
#include "tests/support/ResourceTest.h"

namespace {

using QuorvelLib::QvrlCircleSprite;
using testsupport::step;

class CircleSpriteTest : public testsupport::ResourceTest {
protected:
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

}  // namespace
