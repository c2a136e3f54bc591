#include "framework/CCLengthTo.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/LoadingBar.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"

namespace {

using engine::ui::LoadingBar;
using QuorvelLib::CCLengthTo;
using testsupport::step;

class LengthToTest : public testsupport::EngineTest {
protected:
    LoadingBar* barAt(float percent) {
        if (!stage_) stage_ = startStage();
        LoadingBar* bar = LoadingBar::create();
        bar->setPercent(percent);
        stage_->addChild(bar);
        return bar;
    }

    engine::Scene* stage_ = nullptr;
};

TEST_F(LengthToTest, ThePercentMovesLinearlyFromItsStartToTheTarget) {
    struct Case {
        const char* what;
        float from, to, duration;
        // The bar after each quarter of the duration.
        std::vector<float> quarters;
    };
    const std::vector<Case> cases{
        {"emptying", 80, 20, 1.0f, {65, 50, 35, 20}},
        {"filling", 10, 90, 0.4f, {30, 50, 70, 90}},
        {"to where it is", 40, 40, 1.0f, {40, 40, 40, 40}},
        {"past the top: the bar clamps, the action does not", 50, 150, 1.0f, {75, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        LoadingBar* bar = barAt(c.from);
        CCLengthTo* action = CCLengthTo::create(c.duration, c.to);
        bar->runAction(action);
        EXPECT_EQ(action->getStart(), c.from) << c.what;
        EXPECT_EQ(action->getSpan(), c.from - c.to) << c.what;
        for (float expected : c.quarters) {
            step(c.duration / 4);
            EXPECT_NEAR(bar->getPercent(), expected, 1e-3) << c.what;
        }
        EXPECT_EQ(bar->getNumberOfRunningActions(), 0u) << c.what << ": done at its duration";
    }
}

TEST_F(LengthToTest, TheReverseEmptiesTheBarFromWhereItIsWhenItStarts) {
    LoadingBar* bar = barAt(60);
    CCLengthTo* toSeventy = CCLengthTo::create(0.3f, 70);
    CCLengthTo* back = toSeventy->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getLength(), 0.0f);
    EXPECT_EQ(back->getDuration(), 0.3f);
    EXPECT_EQ(static_cast<const engine::ActionInterval*>(toSeventy)->reverse(), nullptr)
        << "the engine's own reverse is not replaced";

    bar->runAction(back);
    step(0.15f);
    EXPECT_NEAR(bar->getPercent(), 30, 1e-3);
    step(0.15f);
    EXPECT_EQ(bar->getPercent(), 0.0f);
}

TEST_F(LengthToTest, OnAnotherNodeItRunsItsTimeAndChangesNothing) {
    engine::Scene* scene = startStage();
    engine::Node* node = engine::Node::create();
    node->setPosition(3, 4);
    scene->addChild(node);
    CCLengthTo* action = CCLengthTo::create(0.5f, 30);
    node->runAction(action);
    EXPECT_EQ(action->getStart(), 0.0f);
    step(0.25f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(0.25f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), engine::Vec2(3, 4));
}

}  // namespace
