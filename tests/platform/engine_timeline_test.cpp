// Timelines as actions: frames at 60 per second of scaled time, play-once and looped plays
// of named animations, pausing off stage and by call, a timeline run on a node that holds
// the layout's tree deeper down, and what it records for tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Timeline.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/LayoutFixtures.h"

namespace {

using engine::Timeline;
using testsupport::LayoutFile;
using testsupport::LayoutNode;

// "fadein" 0-30, "idle" 30-40, "still" 50-50; a track on "badge".
LayoutFile effectLayout() {
    LayoutFile file(LayoutNode::node("effect").children({LayoutNode::node("badge")}));
    // The ranges leave a gap from 40 to 50, and "still" has equal start and end frames, so its
    // length is zero. Its end, 50, is the highest frame in the layout even though the only track
    // stops at 30.
    file.animation("fadein", 0, 30).animation("idle", 30, 40).animation("still", 50, 50);
    // A keyframe value may be one number or an [x, y] pair: the second one reads back as Vec2(1,
    // 2).
    file.track("badge", "scale", {{0, "0"}, {30, "[1, 2]"}});
    return file;
}

// Gives each test a started stage with the effect tree on it but no timeline running, so a test
// picks the node, the order of calls and the number of timelines itself.
class TimelineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = startStage();
        effect_ = engine::LayoutLoader::createNodeFromText(effectLayout().json(), "effect");
        scene_->addChild(effect_);
    }

    // Parses the layout anew on every call, so two timelines from here share no play state. The
    // result is on no node until a test calls runAction.
    Timeline* newTimeline() {
        return engine::LayoutLoader::createTimelineFromText(effectLayout().json(), "effect");
    }

    // Plain pointers that own nothing: a test that takes effect_ out of the tree holds a RefGuard
    // on it first.
    engine::Scene* scene_ = nullptr;
    engine::Node* effect_ = nullptr;
};

// One play and the state expected after `steps` steps of `dt` seconds. `frame` counts on the whole
// timeline, not from the animation's start, so "idle" begins at 30.
struct FrameCase {
    const char* animation;
    bool loop;
    float dt;
    int steps;
    int frame;
    bool playing;
};

class TimelineFrameTest : public TimelineTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(TimelineFrameTest, FramesAdvanceAtSixtyPerSecondAndStopOrWrapAtTheEnd) {
    const FrameCase& c = GetParam();
    Timeline* timeline = newTimeline();
    effect_->runAction(timeline);
    ASSERT_TRUE(timeline->play(c.animation, c.loop));
    // With zero steps the loop does nothing, and the checks see the state play() leaves: the start
    // frame, already playing.
    for (int i = 0; i < c.steps; ++i) testsupport::step(c.dt);
    EXPECT_EQ(timeline->getCurrentFrame(), c.frame) << c.animation << " after " << c.steps;
    EXPECT_EQ(timeline->isPlaying(), c.playing) << c.animation << " after " << c.steps;
}

// Frames passed are dt * 60 * steps. For looped "idle", 7 steps of 1/30 s pass 14 frames; its
// period is 10, so it lands on 30 + 4 = 34. One step of 0.5 s passes 30 frames, three whole
// cycles, and lands on 30 again. "still" has a period of zero: looped it stays at 50 and keeps
// playing, played once it ends on the first step.
INSTANTIATE_TEST_SUITE_P(Cases, TimelineFrameTest,
                         ::testing::Values(FrameCase{"fadein", false, 1.0f / 30, 0, 0, true},
                                           FrameCase{"fadein", false, 1.0f / 30, 1, 2, true},
                                           FrameCase{"fadein", false, 1.0f / 30, 14, 28, true},
                                           // Reaching the end frame ends a play-once there.
                                           FrameCase{"fadein", false, 1.0f / 30, 15, 30, false},
                                           FrameCase{"fadein", false, 1.0f / 30, 40, 30, false},
                                           FrameCase{"fadein", false, 1.0f / 60, 29, 29, true},
                                           FrameCase{"fadein", false, 0.1f, 3, 18, true},
                                           // A looped play wraps with a period of end − start frames.
                                           FrameCase{"idle", true, 1.0f / 30, 4, 38, true},
                                           FrameCase{"idle", true, 1.0f / 30, 5, 30, true},
                                           FrameCase{"idle", true, 1.0f / 30, 7, 34, true},
                                           FrameCase{"idle", true, 0.5f, 1, 30, true},
                                           FrameCase{"still", true, 1.0f / 30, 3, 50, true},
                                           FrameCase{"still", false, 1.0f / 30, 1, 50, false}));

TEST_F(TimelineTest, TimelinesRunOnScaledTimeAndPauseOffStage) {
    Timeline* timeline = newTimeline();
    effect_->runAction(timeline);
    timeline->play("fadein", false);
    engine::Director::shared().setTimeScale(2.0f);
    // A default step passes 2 frames at scale 1, so scale 2 gives 4.
    testsupport::step();
    EXPECT_EQ(timeline->getCurrentFrame(), 4);
    // The scale belongs to the shared director, so it goes back to 1 here; the last step below
    // counts on 2 frames.
    engine::Director::shared().setTimeScale(1.0f);

    engine::RefGuard keep(effect_);
    // Passing false leaves the timeline on the detached node, which is why it goes on from 4 to 6
    // below without another runAction. The second spent off stage would otherwise have carried it
    // past its end at 30.
    effect_->removeFromParentAndCleanup(false);
    testsupport::advance(1.0);
    EXPECT_EQ(timeline->getCurrentFrame(), 4);
    scene_->addChild(effect_);
    testsupport::step();
    EXPECT_EQ(timeline->getCurrentFrame(), 6);
}

TEST_F(TimelineTest, PausingHoldsTheFrameAndResumingGoesOn) {
    Timeline* timeline = newTimeline();
    effect_->runAction(timeline);
    timeline->play("fadein", false);
    testsupport::step();
    timeline->pause();
    testsupport::step();
    EXPECT_EQ(timeline->getCurrentFrame(), 2);
    timeline->resume();
    testsupport::step();
    EXPECT_EQ(timeline->getCurrentFrame(), 4);

    // The jump leaves the play's range alone: resume() carries on from 20 towards the same end.
    timeline->gotoFrameAndPause(20);
    testsupport::step();
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
    EXPECT_FALSE(timeline->isPlaying());
    timeline->resume();
    testsupport::step();
    EXPECT_EQ(timeline->getCurrentFrame(), 22);
}

TEST_F(TimelineTest, AnUnknownAnimationChangesNothing) {
    Timeline* timeline = newTimeline();
    effect_->runAction(timeline);
    timeline->play("idle", true);
    // The refused play returns false and logs, and the looped "idle" stays current. It isn't
    // recorded either, so getPlays() still holds one entry.
    EXPECT_FALSE(timeline->play("win", false));
    EXPECT_TRUE(engine::Log::contains("Timeline \"effect\": no animation \"win\""));
    EXPECT_EQ(timeline->getAnimationName(), "idle");
    EXPECT_TRUE(timeline->isLooping());
    ASSERT_EQ(timeline->getPlays().size(), 1u);
}

TEST_F(TimelineTest, AStoppedTimelineCanPlayAnotherAnimationAndRunAgain) {
    Timeline* timeline = newTimeline();
    // stopAction makes the node let go of the timeline; this guard keeps it alive for the play()
    // made while it is stopped.
    engine::RefGuard keep(timeline);
    effect_->runAction(timeline);
    timeline->play("fadein", false);
    testsupport::step();
    effect_->stopAction(timeline);
    timeline->play("idle", false);
    effect_->runAction(timeline);
    testsupport::step();
    // "idle" starts at 30 and one step adds 2; nothing remains of the frame "fadein" had reached.
    EXPECT_EQ(timeline->getCurrentFrame(), 32);
    const std::vector<Timeline::Play>& plays = timeline->getPlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].animation, "idle");
    EXPECT_EQ(plays[1].startFrame, 30);
    EXPECT_EQ(plays[1].endFrame, 40);
    EXPECT_FALSE(plays[1].loop);
}

TEST_F(TimelineTest, TracksBindByNameWithinTheTargetsSubtree) {
    // The layout's tree sits two levels below the node the timeline runs on.
    engine::Node* card = engine::Node::create();
    engine::Node* holder = engine::Node::create();
    card->addChild(holder);
    // Holds the effect tree between leaving the scene and joining the holder, when no parent does.
    engine::RefGuard keep(effect_);
    effect_->removeFromParent();
    holder->addChild(effect_);
    scene_->addChild(card);
    Timeline* timeline = newTimeline();
    card->runAction(timeline);
    ASSERT_EQ(timeline->getTracks().size(), 1u);
    const engine::TimelineTrack& track = timeline->getTracks()[0];
    EXPECT_EQ(track.property, engine::TimelineTrack::Property::Scale);
    ASSERT_EQ(track.keyframes.size(), 2u);
    EXPECT_EQ(track.keyframes[1].frame, 30);
    EXPECT_EQ(track.keyframes[1].value, engine::Vec2(1, 2));
    // The argument is the track's index in getTracks().
    EXPECT_EQ(timeline->findTrackNode(0), effect_->getChildByName("badge"));

    engine::Node* lonely = engine::Node::create();
    scene_->addChild(lonely);
    Timeline* unbound = newTimeline();
    lonely->runAction(unbound);
    // With no "badge" below the target the track stays unbound and the lookup gives null.
    EXPECT_EQ(unbound->findTrackNode(0), nullptr);
}

TEST_F(TimelineTest, TheLastTimelineStartedOnANodeIsTheOneReported) {
    Timeline* first = newTimeline();
    Timeline* second = newTimeline();
    effect_->runAction(first);
    effect_->runAction(second);
    first->play("fadein", false);
    second->play("idle", true);
    EXPECT_EQ(Timeline::findOn(effect_), second);
    const testsupport::TimelineState state = testsupport::timelineOf(effect_);
    EXPECT_EQ(state.animation, "idle");
    EXPECT_TRUE(state.loop);
    EXPECT_EQ(state.source, "effect");
    // Only the node itself is asked: the scene reports none although its child runs two.
    EXPECT_FALSE(testsupport::timelineOf(scene_).present);
}

TEST_F(TimelineTest, TheDurationCoversEveryAnimationAndACloneStartsUnplayed) {
    Timeline* timeline = newTimeline();
    EXPECT_EQ(timeline->getDuration(), 50);
    timeline->play("idle", true);
    Timeline* copy = timeline->clone();
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_TRUE(copy->getPlays().empty());
    EXPECT_EQ(copy->getAnimations().size(), 3u);
    // The end is cut to the duration, 99 to 50, and a play given by frames has an empty animation
    // name.
    copy->gotoFrameAndPlay(45, 99, false);
    EXPECT_EQ(copy->getStartFrame(), 45);
    EXPECT_EQ(copy->getEndFrame(), 50);
    EXPECT_EQ(copy->getAnimationName(), "");
}

}  // namespace
