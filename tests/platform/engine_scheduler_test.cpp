// Per-frame callbacks, interval and one-shot timers, time scale, pausing off stage and
// callbacks that change the schedule or remove their own node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/Lifetimes.h"

namespace {

using engine::Node;

// Puts one node on a running stage, ready to be scheduled on. Both pointers are borrowed: after
// the first step the stage holds the node's only reference, so a test that removes it and goes on
// using it must retain it first.
class SchedulerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage_ = startStage();
        node_ = Node::create();
        stage_->addChild(node_);
    }

    engine::Scene* stage_ = nullptr;
    Node* node_ = nullptr;
};

TEST_F(SchedulerTest, PerFrameCallbacksRunInRegistrationOrderOnce) {
    std::vector<std::string> calls;
    Node* other = Node::create();
    stage_->addChild(other);
    node_->schedule([&](float) { calls.push_back("a"); }, "a");
    // Order is shared across nodes: b, on another node, runs between the a and c of node_. The
    // string is the key by which a callback is found again.
    other->schedule([&](float) { calls.push_back("b"); }, "b");
    node_->schedule([&](float) { calls.push_back("c"); }, "c");
    // Scheduled again: no second entry, same place, first callback kept.
    node_->schedule([&](float) { calls.push_back("a2"); }, "a");
    testsupport::step();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), calls);
    node_->unschedule("a");
    calls.clear();
    testsupport::step();
    EXPECT_EQ((std::vector<std::string>{"b", "c"}), calls);
}

TEST_F(SchedulerTest, IntervalTimersFireOnTheAccumulatedTimeAndReceiveIt) {
    struct Case {
        float interval;
        float dt;
        int frames;
        std::vector<int> fireFrames;
        float received;
    };
    // A timer fires at most once a frame, when the accumulated time reaches the interval, and then
    // starts again from zero. With interval 1.0 and steps of 0.4 it fires on frame 3 with 1.2;
    // carrying the extra 0.2 over would make the next firing frame 5, not 6. With 0.1 and steps of
    // 0.25 it fires once per frame and receives 0.25.
    const Case cases[] = {
        {5.0f, 1.0f / 30, 301, {150, 300}, 5.0f},
        {1.0f, 0.4f, 7, {3, 6}, 1.2f},
        {0.1f, 0.25f, 3, {1, 2, 3}, 0.25f},
        {0.3f, 0.1f, 7, {3, 6}, 0.3f},
        {0.0f, 0.5f, 2, {1, 2}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " dt " << c.dt);
        std::vector<int> fired;
        std::vector<float> received;
        // Declared outside the loop below because the callback reads it by reference to note the
        // frame it fired on.
        int frame = 0;
        node_->schedule(
            [&](float dt) {
                fired.push_back(frame);
                received.push_back(dt);
            },
            c.interval, "timer");
        for (frame = 1; frame <= c.frames; ++frame) testsupport::step(c.dt);
        EXPECT_EQ(c.fireFrames, fired);
        for (float r : received) {
            EXPECT_NEAR(c.received, r, 1e-5);
            // No tolerance here, unlike the line above: a timer must not fire even slightly before
            // its interval is complete.
            EXPECT_GE(r, c.interval);
        }
        // The callback refers to locals of this round, and a reused key would keep its old
        // callback and accumulated time, so the timer has to go before the next case.
        node_->unschedule("timer");
    }
}

TEST_F(SchedulerTest, ReschedulingAnIntervalKeepsItsAccumulatedTime) {
    int fired = 0;
    node_->schedule([&](float) { ++fired; }, 1.0f, "poll");
    testsupport::advance(0.6, 0.2f);
    // A second enter schedules again: only the interval is renewed.
    node_->schedule([&](float) { fired += 100; }, 1.0f, "poll");
    testsupport::advance(0.4, 0.2f);
    // The 0.6 s from before the second call plus 0.4 s reach the interval exactly once. A result
    // of 0 would mean the time was lost, 100 that the callback was replaced.
    EXPECT_EQ(1, fired);
}

TEST_F(SchedulerTest, OneShotTimersFireOnceAndCanBeReArmed) {
    std::vector<int> fired;
    int frame = 0;
    node_->scheduleOnce([&](float) { fired.push_back(frame); }, 0.0f, "now");
    // The 100 marks which timer fired. With steps of 0.1 s, a delay of 0.25 s is first passed on
    // frame 3, hence 103.
    node_->scheduleOnce([&](float) { fired.push_back(100 + frame); }, 0.25f, "later");
    for (frame = 1; frame <= 5; ++frame) testsupport::step(0.1f);
    EXPECT_EQ((std::vector<int>{1, 103}), fired);
    // A one-shot frees its key once it has fired.
    EXPECT_FALSE(node_->isScheduled("now"));

    // Re-armed from inside itself, twice.
    int rounds = 0;
    // Needs the explicit std::function type: the lambda captures the variable it is stored in,
    // which auto would not allow.
    std::function<void(float)> again = [&](float) {
        // Arms the key again while its own timer is still firing, so the new entry must survive
        // the removal of the old one. Rounds 1 and 2 re-arm, round 3 does not.
        if (++rounds < 3) node_->scheduleOnce(again, 0.2f, "again");
    };
    node_->scheduleOnce(again, 0.2f, "again");
    testsupport::advance(1.0, 0.1f);
    EXPECT_EQ(3, rounds);
    EXPECT_FALSE(node_->isScheduled("again"));
}

TEST_F(SchedulerTest, AOneShotReArmedBeforeItFiresWaitsAfreshAndAnUnscheduledOneNeverFires) {
    std::vector<int> fired;
    int frame = 0;
    auto note = [&](float) { fired.push_back(frame); };
    node_->scheduleOnce(note, 0.6f, "reward");
    node_->scheduleOnce(note, 0.5f, "gone");
    for (frame = 1; frame <= 4; ++frame) testsupport::step(0.1f);
    // Armed again at 0.4 s with a delay of 0.6 s: it fires at 1.0 s, not at 0.6 s.
    node_->scheduleOnce(note, 0.6f, "reward");
    node_->unschedule("gone");
    EXPECT_TRUE(node_->isScheduled("reward"));
    // Carries on from frame 5, where the loop above left the counter, so the recorded number
    // counts all frames since the first arming.
    for (; frame <= 12; ++frame) testsupport::step(0.1f);
    // A lone 10 rules out both the old deadline on frame 6 and the unscheduled timer, due on frame
    // 5. Re-arming a one-shot restarts its delay, whereas scheduling an interval timer again keeps
    // its time.
    EXPECT_EQ((std::vector<int>{10}), fired);

    // An interval timer unscheduled from outside stops; scheduled again it starts from 0.
    fired.clear();
    node_->schedule(note, 0.5f, "poll");
    for (frame = 1; frame <= 3; ++frame) testsupport::step(0.2f);
    node_->unschedule("poll");
    // The loop above left frame at 4, so a stray firing in these 2 s would show up as a 4 in the
    // list.
    testsupport::advance(2.0, 0.2f);
    node_->schedule(note, 0.5f, "poll");
    for (frame = 1; frame <= 3; ++frame) testsupport::step(0.2f);
    // Both runs reach 0.6 s, the first sum past 0.5, on their third step.
    EXPECT_EQ((std::vector<int>{3, 3}), fired);
}

TEST_F(SchedulerTest, CallbacksAddedDuringATickWaitForTheNext) {
    std::vector<std::string> calls;
    node_->schedule(
        [&](float) {
            calls.push_back("outer");
            // On the second tick outer asks for both keys again before they have run. Neither
            // request adds an entry or pushes the callback back another tick, so "frame" and
            // "once" appear one time each.
            node_->schedule([&](float) { calls.push_back("frame"); }, "inner");
            node_->scheduleOnce([&](float) { calls.push_back("once"); }, 0.0f, "innerOnce");
        },
        "outer");
    testsupport::step();
    EXPECT_EQ((std::vector<std::string>{"outer"}), calls);
    testsupport::step();
    EXPECT_EQ((std::vector<std::string>{"outer", "outer", "frame", "once"}), calls);
}

TEST_F(SchedulerTest, ACallbackUnscheduledEarlierInTheTickDoesNotRun) {
    std::vector<std::string> calls;
    node_->schedule(
        [&](float) {
            calls.push_back("first");
            // Takes effect within the running tick: second is already registered and due, but its
            // turn comes after first.
            node_->unschedule("second");
        },
        "first");
    node_->schedule([&](float) { calls.push_back("second"); }, "second");
    testsupport::step();
    EXPECT_EQ((std::vector<std::string>{"first"}), calls);
}

TEST_F(SchedulerTest, TimeScaleScalesEveryCallback) {
    engine::Director::shared().setTimeScale(2.0f);
    float frameDt = 0;
    int timerFrame = 0;
    int frame = 0;
    node_->schedule([&](float dt) { frameDt = dt; }, "frame");
    node_->schedule([&](float) { timerFrame = frame; }, 1.0f, "timer");
    for (frame = 1; frame <= 15; ++frame) testsupport::step(1.0f / 30);
    // The callback receives the scaled step, 2 × 1/30.
    EXPECT_FLOAT_EQ(2.0f / 30, frameDt);
    // 15 steps of 2/30 s make up the 1 s interval; unscaled it would take 30.
    EXPECT_EQ(15, timerFrame);
}

TEST_F(SchedulerTest, NodesOffStageArePausedAndResumeOnEnter) {
    int updates = 0;
    node_->schedule([&](float) { ++updates; }, "u");
    testsupport::step();
    // The step has emptied the pool, so the removal below would otherwise destroy the node.
    node_->retain();
    node_->removeFromParentAndCleanup(false);
    testsupport::step();
    EXPECT_EQ(1, updates);
    // Being off stage pauses the entry but does not remove it, which is why it can resume without
    // a new schedule() call.
    EXPECT_TRUE(node_->isScheduled("u"));
    stage_->addChild(node_);
    node_->release();
    testsupport::step();
    // Ticks missed while off stage are not made up: one update before the removal and one after
    // the return.
    EXPECT_EQ(2, updates);
    // Cleanup unschedules.
    node_->retain();
    node_->removeFromParentAndCleanup(true);
    EXPECT_FALSE(node_->isScheduled("u"));
    // Gives up the last reference, so node_ must not be used from here on.
    node_->release();

    // Scheduled while off stage: waits for the enter.
    Node* later = Node::create();
    int laterUpdates = 0;
    later->schedule([&](float) { ++laterUpdates; }, "u");
    testsupport::step();
    EXPECT_EQ(0, laterUpdates);
}

TEST_F(SchedulerTest, MemberCallbacksAndTheUpdateHook) {
    struct Ticker : Node {
        static Ticker* create() {
            auto* t = new Ticker();
            return engine::finishCreate(t, t->init());
        }
        void tick(float dt) { ticks += dt; }
        // Called each frame once scheduleUpdate() has been called, with no key or callback to
        // pass.
        void update(float dt) override { ++updates; }
        float ticks = 0;
        int updates = 0;
    };
    Ticker* t = Ticker::create();
    stage_->addChild(t);
    t->schedule(&Ticker::tick);
    // The member pointer serves as the key, so the second call adds nothing: ticks reaches 0.5
    // after the step, not 1.0.
    t->schedule(&Ticker::tick);
    t->scheduleUpdate();
    testsupport::step(0.5f);
    EXPECT_FLOAT_EQ(0.5f, t->ticks);
    EXPECT_EQ(1, t->updates);
    EXPECT_TRUE(t->isScheduled(&Ticker::tick));
    t->unschedule(&Ticker::tick);
    t->unscheduleUpdate();
    testsupport::step(0.5f);
    // Unchanged after another half second, so both kinds of callback have really stopped.
    EXPECT_FLOAT_EQ(0.5f, t->ticks);
    EXPECT_EQ(1, t->updates);
}

TEST_F(SchedulerTest, ANodeMayRemoveItselfInsideItsOwnCallback) {
    testsupport::step();  // the pool lets go: the stage holds the node's only reference
    testsupport::DestructionLog destroyed;
    // The destruction log is asked by name, as the pointer is dead by then.
    node_->setName("self");
    bool touchedAfterRemoval = false;
    Node* self = node_;
    self->schedule(
        [self, &touchedAfterRemoval](float) {
            // Drops the stage's reference, the last one the test knows of, while the node's own
            // timer is still on the call stack.
            self->removeFromParentAndCleanup(true);
            // Still valid until the callback returns.
            self->setPosition(1, 1);
            // Kept in a local of the test, because the node cannot be asked once the step has
            // ended.
            touchedAfterRemoval = self->getPositionX() == 1;
        },
        0.0f, "bye");
    testsupport::step();
    EXPECT_TRUE(touchedAfterRemoval);
    // The node goes within the same step, after its callback has returned, rather than on a later
    // frame.
    EXPECT_TRUE(destroyed.destroyed("self"));
}

TEST_F(SchedulerTest, MainThreadTasksRunInTheTickAfterTimers) {
    std::vector<std::string> calls;
    node_->schedule([&](float) { calls.push_back("timer"); }, 0.0f, "timer");
    // Posted before the step, yet it runs behind the timer: tasks come after the timers of the
    // tick.
    engine::Runtime::postToMainThread([&] {
        calls.push_back("task");
        // A task posted while tasks are running waits for the next tick, so a task that keeps
        // posting itself cannot hold up a frame.
        engine::Runtime::postToMainThread([&] { calls.push_back("posted by a task"); });
    });
    testsupport::step();
    EXPECT_EQ((std::vector<std::string>{"timer", "task"}), calls);
    testsupport::step();
    // Checks just the last entry, because the timer fires again on this step, ahead of the task.
    EXPECT_EQ("posted by a task", calls.back());
}

}  // namespace
