// Timelines that play: keyframes set their nodes at the frames a play passes, frame and
// animation-end callbacks fire once per pass (also when one step passes several frames, and
// when a callback removes the node or replaces the play), timelines kept in a cache survive
// being stopped, and several timelines on one node step in start order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/TimelineCache.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/Lifetimes.h"

namespace {

using engine::Node;
using engine::Timeline;
using engine::Vec2;
using testsupport::LayoutFile;
using testsupport::LayoutNode;

constexpr float kOneFrame = 1.0f / 60;

// "fadein" 0-30 and "idle" 30-40. "badge" fades in, moves, jumps to scale 2 at frame 10 (a
// held keyframe), turns along a quadratic curve and shows at frame 12; "late" has no keyframe
// before frame 10.
LayoutFile cardLayout() {
    LayoutFile file(LayoutNode::node("card").children(
        {LayoutNode::node("badge").opacity(200).position(5, 5), LayoutNode::node("late").opacity(77)}));
    file.animation("fadein", 0, 30).animation("idle", 30, 40);
    file.track("badge", "opacity", {{0, "0"}, {30, "255"}});
    file.track("badge", "position", {{0, "[0, 0]"}, {20, "[100, 40]"}});
    file.track("badge", "scale", {{0, "1, \"ease\": \"constant\""}, {10, "2"}});
    file.track("badge", "rotation", {{0, "0, \"ease\": \"quadIn\""}, {10, "100"}});
    file.track("badge", "visible", {{0, "false"}, {12, "true"}});
    file.track("late", "opacity", {{10, "10"}, {20, "20"}});
    return file;
}

class TimelinePlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = startStage();
        card_ = engine::LayoutLoader::createNodeFromText(cardLayout().json(), "card");
        ASSERT_NE(card_, nullptr);
        scene_->addChild(card_);
        badge_ = card_->getChildByName("badge");
        late_ = card_->getChildByName("late");
    }

    Timeline* newTimeline() {
        return engine::LayoutLoader::createTimelineFromText(cardLayout().json(), "card");
    }

    Timeline* runOnCard(const char* animation, bool loop = false) {
        Timeline* timeline = newTimeline();
        card_->runAction(timeline);
        timeline->play(animation, loop);
        return timeline;
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) testsupport::step(kOneFrame);
    }

    engine::Scene* scene_ = nullptr;
    Node* card_ = nullptr;
    Node* badge_ = nullptr;
    Node* late_ = nullptr;
};

struct FrameState {
    int frame;
    int opacity;
    Vec2 position;
    float scale;
    float rotation;
    bool visible;
    int lateOpacity;
};

TEST_F(TimelinePlayTest, KeyframesReachTheirExactValuesAtTheirFrames) {
    const FrameState expected[] = {
        // The start frame shows at once; "late" has not begun and keeps its own opacity.
        {0, 0, Vec2(0, 0), 1, 0, false, 77},        {5, 43, Vec2(25, 10), 1, 25, false, 77},
        {10, 85, Vec2(50, 20), 2, 100, false, 10},  {12, 102, Vec2(60, 24), 2, 100, true, 12},
        {15, 128, Vec2(75, 30), 2, 100, true, 15},  {20, 170, Vec2(100, 40), 2, 100, true, 20},
        {30, 255, Vec2(100, 40), 2, 100, true, 20},
    };
    Timeline* timeline = runOnCard("fadein");
    int at = 0;
    for (const FrameState& e : expected) {
        frames(e.frame - at);
        at = e.frame;
        SCOPED_TRACE(testing::Message() << "frame " << e.frame);
        EXPECT_EQ(timeline->getCurrentFrame(), e.frame);
        EXPECT_EQ(badge_->getOpacity(), e.opacity);
        EXPECT_EQ(badge_->getPosition(), e.position);
        EXPECT_EQ(badge_->getScaleX(), e.scale);
        EXPECT_EQ(badge_->getScaleY(), e.scale);
        EXPECT_FLOAT_EQ(badge_->getRotation(), e.rotation);
        EXPECT_EQ(badge_->isVisible(), e.visible);
        EXPECT_EQ(late_->getOpacity(), e.lateOpacity);
    }

    // A play-once stays on its last frame, and the timeline no longer touches the nodes.
    EXPECT_FALSE(timeline->isPlaying());
    badge_->setOpacity(9);
    frames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(badge_->getOpacity(), 9);
    EXPECT_EQ(badge_->getPosition(), Vec2(100, 40));
}

TEST_F(TimelinePlayTest, AStepOverSeveralFramesSetsHeldValuesItPassedAndTweensWhereItLands) {
    Timeline* timeline = runOnCard("fadein");
    // Between two keyframes of which the first holds, the node keeps what code sets.
    frames(5);
    badge_->setScaleX(7);
    badge_->setVisible(true);
    frames(4);
    EXPECT_EQ(badge_->getScaleX(), 7);
    EXPECT_TRUE(badge_->isVisible());
    badge_->setVisible(false);
    // Frames 10 and 11 in one step: the held scale keyframe at 10 is passed, visibility (12) not.
    testsupport::step(2 * kOneFrame);
    EXPECT_EQ(timeline->getCurrentFrame(), 11);
    EXPECT_EQ(badge_->getScaleX(), 2);
    EXPECT_FALSE(badge_->isVisible());
    EXPECT_EQ(badge_->getPosition(), Vec2(55, 22));
    EXPECT_EQ(late_->getOpacity(), 11);
    // Then straight past the end.
    testsupport::step(1.0f);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_TRUE(badge_->isVisible());
    EXPECT_EQ(badge_->getOpacity(), 255);
}

TEST_F(TimelinePlayTest, FrameCallbacksFireOncePerPassCountingFromTheirAnimationsStart) {
    Timeline* timeline = runOnCard("fadein");
    std::vector<std::string> fired;
    auto note = [&](const std::string& what) {
        return [&fired, what, timeline] {
            fired.push_back(what + "@" + std::to_string(timeline->getCurrentFrame()));
        };
    };
    timeline->addFrameEndCallFunc(0, "fadein", note("start"));
    timeline->addFrameEndCallFunc(8, "fadein", note("eight"));
    timeline->addFrameEndCallFunc(12, "fadein", note("first twelve"));
    timeline->addFrameEndCallFunc(12, "fadein", note("twelve"));
    timeline->addFrameEndCallFunc(30, "fadein", note("thirty"));
    timeline->addFrameEndCallFunc(0, "idle", note("idle start"));
    timeline->addFrameEndCallFunc(5, "idle", note("idle five"));
    // A key that names no animation counts frames of the whole timeline.
    timeline->addFrameEndCallFunc(35, "whole", note("whole 35"));
    timeline->setAnimationEndCallFunc("fadein", note("fadein ended"));
    timeline->setAnimationEndCallFunc("idle", note("idle ended"));
    EXPECT_EQ(timeline->getFrameEndCallFuncCount(), 7u);

    // Fifteen frames a step: the callbacks of every frame passed fire in order, once.
    testsupport::step(0.25f);
    EXPECT_EQ((std::vector<std::string>{"start@0", "eight@8", "twelve@12"}), fired);
    testsupport::step(0.25f);
    testsupport::step(0.25f);
    EXPECT_EQ((std::vector<std::string>{"start@0", "eight@8", "twelve@12", "thirty@30", "fadein ended@30"}),
              fired);

    // "idle" 30-40 looped: its frame 5 is frame 35 of the timeline; each frame fires once per
    // cycle (the end of a cycle is the start of the next), and a looped play never ends.
    fired.clear();
    timeline->play("idle", true);
    frames(30);
    EXPECT_EQ((std::vector<std::string>{"idle start@30", "idle five@35", "whole 35@35", "idle start@30",
                                        "idle five@35", "whole 35@35", "idle start@30", "idle five@35",
                                        "whole 35@35", "idle start@30"}),
              fired);
    // One step over two whole cycles still passes each frame twice.
    fired.clear();
    testsupport::step(20 * kOneFrame);
    EXPECT_EQ((std::vector<std::string>{"idle five@35", "whole 35@35", "idle start@30", "idle five@35",
                                        "whole 35@35", "idle start@30"}),
              fired);

    timeline->removeFrameEndCallFuncs("idle");
    timeline->removeFrameEndCallFunc(35, "whole");
    fired.clear();
    frames(10);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimelinePlayTest, ACallbackMayRemoveTheNodeOrReplaceThePlay) {
    testsupport::DestructionLog destroyed;
    {
        Timeline* timeline = runOnCard("fadein");
        std::vector<int> fired;
        timeline->addFrameEndCallFunc(8, "fadein", [&] {
            fired.push_back(8);
            card_->removeFromParent();
        });
        timeline->addFrameEndCallFunc(9, "fadein", [&] { fired.push_back(9); });
        timeline->setAnimationEndCallFunc("fadein", [&] { fired.push_back(30); });
        // The step passes 8, 9 and the end; the node leaves at 8 and nothing more fires.
        testsupport::step(1.0f);
        EXPECT_EQ(std::vector<int>{8}, fired);
        EXPECT_TRUE(destroyed.destroyed("card"));
    }

    // The usual end: the node removes itself when its animation has played.
    Node* effect = engine::LayoutLoader::createNodeFromText(cardLayout().json(), "card");
    effect->setName("effect");
    scene_->addChild(effect);
    Timeline* once = newTimeline();
    effect->runAction(once);
    once->play("fadein", false);
    once->setAnimationEndCallFunc("fadein", [effect] { effect->removeFromParent(); });
    testsupport::advance(0.4);
    EXPECT_FALSE(destroyed.destroyed("effect"));
    testsupport::advance(0.2);
    EXPECT_TRUE(destroyed.destroyed("effect"));

    // A callback that plays another animation drops what is left of the old play.
    card_ = engine::LayoutLoader::createNodeFromText(cardLayout().json(), "card");
    scene_->addChild(card_);
    badge_ = card_->getChildByName("badge");
    Timeline* timeline = runOnCard("fadein");
    std::vector<std::string> fired;
    timeline->addFrameEndCallFunc(8, "fadein", [&] {
        fired.push_back("8");
        timeline->play("idle", false);
    });
    timeline->addFrameEndCallFunc(12, "fadein", [&] { fired.push_back("12"); });
    timeline->addFrameEndCallFunc(2, "idle", [&] { fired.push_back("idle 2"); });
    testsupport::step(0.25f);
    EXPECT_EQ(std::vector<std::string>{"8"}, fired);
    EXPECT_EQ(timeline->getAnimationName(), "idle");
    EXPECT_EQ(badge_->getOpacity(), 255);  // idle's start frame, shown at once
    testsupport::step(0.25f);
    EXPECT_EQ((std::vector<std::string>{"8", "idle 2"}), fired);

    // A callback that stops the timeline ends the step for it.
    fired.clear();
    timeline->addFrameEndCallFunc(4, "fadein", [&] {
        fired.push_back("4");
        card_->stopAction(timeline);
    });
    timeline->play("fadein", false);
    testsupport::step(0.25f);
    EXPECT_EQ(std::vector<std::string>{"4"}, fired);
    EXPECT_EQ(card_->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelinePlayTest, ACachedTimelineSurvivesBeingStoppedAndPlaysAgain) {
    Timeline* timeline = runOnCard("fadein");
    engine::RefGuard keep(timeline);
    {
        engine::TimelineCache cache;
        cache.insert(card_, timeline);
        card_->stopAllActions();
        testsupport::step();
        // Only the cache and the test hold it now. It takes a new animation while stopped and
        // shows its start frame when it runs again.
        EXPECT_EQ(timeline->getReferenceCount(), 2u);
        EXPECT_EQ(cache.find(card_), timeline);
        timeline->play("idle", false);
        badge_->setOpacity(3);
        testsupport::step();
        EXPECT_EQ(badge_->getOpacity(), 3);
        card_->runAction(timeline);
        EXPECT_EQ(badge_->getOpacity(), 255);
        testsupport::step();
        EXPECT_EQ(timeline->getCurrentFrame(), 32);

        // A new animation while it runs starts at once.
        timeline->play("fadein", false);
        EXPECT_EQ(badge_->getOpacity(), 0);
        frames(15);
        EXPECT_EQ(badge_->getOpacity(), 128);
        EXPECT_EQ(timeline->getReferenceCount(), 3u);
    }
    // The cache let go of its reference when it went.
    EXPECT_EQ(timeline->getReferenceCount(), 2u);

    // An entry is dropped with its node, so a later node at the same address finds nothing.
    engine::TimelineCache cache;
    Node* figure = Node::create();
    scene_->addChild(figure);
    cache.insert(figure, newTimeline());
    cache.insert(figure, newTimeline());
    EXPECT_EQ(cache.size(), 1u);
    figure->removeFromParent();
    testsupport::step();
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TimelinePlayTest, TimelinesOnOneNodeStepInStartOrderAndTheLaterWins) {
    LayoutFile dim = cardLayout();
    dim.track("badge", "opacity", {{0, "50"}, {40, "50"}});
    Timeline* fade = runOnCard("fadein");
    Timeline* hold = engine::LayoutLoader::createTimelineFromText(dim.json(), "dim");
    card_->runAction(hold);
    hold->play("fadein", false);
    for (int frame = 1; frame <= 20; ++frame) {
        testsupport::step(kOneFrame);
        ASSERT_EQ(badge_->getOpacity(), 50) << frame;
    }
    EXPECT_EQ(fade->getCurrentFrame(), 20);
    // Played again, the first timeline still steps first: the later started one wins.
    fade->play("fadein", false);
    frames(3);
    EXPECT_EQ(badge_->getOpacity(), 50);
}

TEST_F(TimelinePlayTest, ATimelineDrivesTheFilesTreeHeldDeeperInItsTarget) {
    // The effect frame holds the animation's tree; the animation's timeline runs on the frame.
    Node* frame = Node::create();
    Node* holder = Node::create();
    frame->addChild(holder);
    engine::RefGuard keep(card_);
    card_->removeFromParent();
    holder->addChild(card_);
    scene_->addChild(frame);
    Timeline* timeline = newTimeline();
    frame->runAction(timeline);
    timeline->play("fadein", false);
    frames(20);
    EXPECT_EQ(badge_->getPosition(), Vec2(100, 40));
    EXPECT_EQ(badge_->getOpacity(), 170);
    EXPECT_EQ(frame->getOpacity(), 255);
}

TEST_F(TimelinePlayTest, EasesOfKeyframes) {
    struct Case {
        engine::TimelineEase ease;
        double half;
    };
    using E = engine::TimelineEase;
    for (const Case& c : {Case{E::Linear, 0.5}, Case{E::Constant, 0}, Case{E::SineIn, 1 - std::sqrt(0.5)},
                          Case{E::SineOut, std::sqrt(0.5)}, Case{E::SineInOut, 0.5}, Case{E::QuadIn, 0.25},
                          Case{E::QuadOut, 0.75}, Case{E::QuadInOut, 0.5}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(engine::timelineEase(c.ease, 0.5), c.half, 1e-12);
        if (c.ease == E::Constant) continue;
        EXPECT_EQ(engine::timelineEase(c.ease, 0), 0);
        EXPECT_NEAR(engine::timelineEase(c.ease, 1), 1, 1e-12);
    }
    EXPECT_NEAR(engine::timelineEase(E::QuadInOut, 0.25), 0.125, 1e-12);
    EXPECT_NEAR(engine::timelineEase(E::QuadInOut, 0.75), 0.875, 1e-12);
}

}  // namespace
