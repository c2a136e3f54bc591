// Action timing, the interval and instant actions, composition, tags and re-entrancy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/CompositeActions.h"
#include "platform/engine/Director.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/Lifetimes.h"

namespace {

using engine::Action;
using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

// Gives each test a running stage with one node on it. Both pointers are plain: the stage keeps
// the node alive, so node_ must not be used after a test has let the node be destroyed.
class ActionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the stage is started on the engine it prepares.
        EngineTest::SetUp();
        stage_ = startStage();
        node_ = Node::create();
        node_->setName("node");
        stage_->addChild(node_);
    }

    // Counts the actions of all nodes together, so it also finds one left behind by a node that is
    // gone, which the node's own count could not show.
    size_t running() const {
        return engine::Director::shared().getActionManager().getNumberOfRunningActions();
    }

    engine::Scene* stage_ = nullptr;
    Node* node_ = nullptr;
};

// Records every update it gets.
class Probe : public engine::ActionInterval {
public:
    // The vector belongs to the caller and must outlive the action, which writes to it on every
    // update.
    static Probe* create(float duration, std::vector<float>* times) {
        auto* p = new Probe();
        p->times_ = times;
        return engine::finishCreate(p, p->initWithDuration(duration));
    }
    void update(float t) override { times_->push_back(t); }
    const char* typeName() const override { return "Probe"; }

private:
    std::vector<float>* times_ = nullptr;
};

TEST_F(ActionsTest, KStepsOfDtGiveKTimesDtAndCompleteOnceWithOne) {
    struct Case {
        float duration;
        float dt;
        int completingStep;
    };
    // The completing step is the first whose summed time reaches the duration: with 0.5 and 0.2
    // the sums are 0.2, 0.4 and 0.6, so the third step completes with 1 and not 1.2. Thirty steps
    // of 1/30 must fill one second without a 31st for float rounding, and a zero duration still
    // takes one step.
    const Case cases[] = {
        {1.0f, 1.0f / 30, 30}, {0.3f, 0.1f, 3}, {0.5f, 0.2f, 3}, {0.8f, 1.0f / 30, 24}, {0.0f, 0.1f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " dt " << c.dt);
        std::vector<float> times;
        Probe* probe = Probe::create(c.duration, &times);
        node_->runAction(probe);
        // The start hook ran; the first step comes with the next frame.
        EXPECT_TRUE(times.empty());
        int steps = 0;
        // The cap of 100 steps ends the loop for an action that never completes; the step count
        // below then fails.
        while (node_->getNumberOfRunningActions() > 0 && steps < 100) {
            testsupport::step(c.dt);
            ++steps;
            // The probe is read only while the node still runs it, as nothing in this test retains
            // it.
            if (node_->getNumberOfRunningActions() > 0) {
                EXPECT_NEAR(steps * c.dt, probe->getElapsed(), 1e-6);
            }
        }
        EXPECT_EQ(c.completingStep, steps);
        ASSERT_EQ(static_cast<size_t>(steps), times.size());
        EXPECT_EQ(1.0f, times.back());
        // A single 1 means the end is neither passed over nor reported twice.
        EXPECT_EQ(1, std::count(times.begin(), times.end(), 1.0f));
        // An action done in one step has 1 as its first value, and for the zero duration the
        // quotient below would divide by zero.
        if (steps > 1) {
            EXPECT_NEAR(c.dt / c.duration, times.front(), 1e-5);
        }
    }
}

TEST_F(ActionsTest, IntervalActionsReachTheirValues) {
    // One row prepares a node, runs a new action on it for a number of equal steps and compares
    // one value read back. The action comes from a function so that it is created just before it
    // runs.
    struct Case {
        const char* what;
        std::function<void(Node*)> setUp;
        std::function<Action*()> make;
        float dt;
        int steps;
        std::function<float(Node*)> read;
        float expected;
    };
    auto none = [](Node*) {};
    auto x = [](Node* n) { return n->getPositionX(); };
    auto y = [](Node* n) { return n->getPositionY(); };
    // Opacity is read as a whole number, so the fade rows expect rounded values: half of 255 is
    // 127.5 and gives 128, and half way from 255 to 10 is 132.5 and gives 133.
    auto opacity = [](Node* n) { return static_cast<float>(n->getOpacity()); };
    // Some rows worked out: scaling by 2 from 1.5 ends at 3, so half way is 2.25. Rotating from 10
    // to 350 goes back by 20 and not forward by 340, so half way is 0. Two hops in one second are
    // at 1.5 hops after 0.75 s, the top of the second. Two blinks last 0.5 s each, so 0.1 s falls
    // in the hidden half and 0.3 s in the shown one.
    const Case cases[] = {
        {"move by, part way", none, [] { return MoveBy::create(1, Vec2(30, 60)); }, 0.25f, 1, y, 15},
        {"move to from 20", [](Node* n) { n->setPosition(20, 0); },
         [] { return engine::MoveTo::create(1, Vec2(100, 0)); }, 0.25f, 2, x, 60},
        {"scale to x", none, [] { return engine::ScaleTo::create(0.1f, 1.05f, 0.95f); }, 0.05f, 1,
         [](Node* n) { return n->getScaleX(); }, 1.025f},
        {"scale by from 1.5", [](Node* n) { n->setScale(1.5f); },
         [] { return engine::ScaleBy::create(1, 2); }, 0.5f, 1, [](Node* n) { return n->getScaleY(); },
         2.25f},
        {"rotate by a quarter", none, [] { return engine::RotateBy::create(2, 360); }, 0.5f, 1,
         [](Node* n) { return n->getRotation(); }, 90},
        {"rotate to, the short way", [](Node* n) { n->setRotation(10); },
         [] { return engine::RotateTo::create(1, 350); }, 0.5f, 1, [](Node* n) { return n->getRotation(); },
         0},
        {"fade in from 0", [](Node* n) { n->setOpacity(0); }, [] { return engine::FadeIn::create(0.3f); },
         0.1f, 1, opacity, 85},
        {"fade out, half way rounds up", none, [] { return engine::FadeOut::create(1); }, 0.5f, 1, opacity,
         128},
        {"fade to 10", none, [] { return engine::FadeTo::create(0.5f, 10); }, 0.25f, 1, opacity, 133},
        {"fade to, done", none, [] { return engine::FadeTo::create(0.5f, 10); }, 0.25f, 2, opacity, 10},
        {"jump in place, top", none, [] { return engine::JumpBy::create(0.8f, Vec2(0, 0), 60, 1); }, 0.4f, 1,
         y, 60},
        {"jump in place, landed", none, [] { return engine::JumpBy::create(0.8f, Vec2(0, 0), 60, 1); }, 0.4f,
         2, y, 0},
        {"pitch dip", none, [] { return engine::JumpBy::create(0.1f, Vec2(0, 0), -8, 1); }, 0.05f, 1, y, -8},
        {"jump to, second hop top", none, [] { return engine::JumpTo::create(1, Vec2(100, 0), 20, 2); },
         0.25f, 3, y, 20},
        {"jump to, x", none, [] { return engine::JumpTo::create(1, Vec2(100, 0), 20, 2); }, 0.25f, 3, x, 75},
        {"blink, first half hidden", none, [] { return engine::Blink::create(1, 2); }, 0.1f, 1,
         [](Node* n) { return n->isVisible() ? 1.0f : 0.0f; }, 0},
        {"blink, second half shown", none, [] { return engine::Blink::create(1, 2); }, 0.1f, 3,
         [](Node* n) { return n->isVisible() ? 1.0f : 0.0f; }, 1},
        {"blink restores visibility", [](Node* n) { n->setVisible(false); },
         [] { return engine::Blink::create(1, 3); }, 0.5f, 2,
         [](Node* n) { return n->isVisible() ? 1.0f : 0.0f; }, 0},
        {"delay changes nothing", none, [] { return DelayTime::create(1); }, 0.5f, 1, x, 0},
        {"show", [](Node* n) { n->setVisible(false); }, [] { return engine::Show::create(); }, 0.1f, 1,
         [](Node* n) { return n->isVisible() ? 1.0f : 0.0f; }, 1},
        {"hide", none, [] { return engine::Hide::create(); }, 0.1f, 1,
         [](Node* n) { return n->isVisible() ? 1.0f : 0.0f; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node for each row, so no position, scale or opacity carries over from the row
        // before.
        Node* n = Node::create();
        stage_->addChild(n);
        // Must come before runAction, since the relative actions and the "to" actions take their
        // start from the node as they find it.
        c.setUp(n);
        n->runAction(c.make());
        for (int i = 0; i < c.steps; ++i) testsupport::step(c.dt);
        EXPECT_NEAR(c.expected, c.read(n), 1e-4);
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, ConcurrentMovesAddUpAndKeepDirectSets) {
    node_->runAction(MoveBy::create(1, Vec2(100, 0)));
    node_->runAction(MoveBy::create(1, Vec2(0, 50)));
    node_->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    testsupport::step(0.25f);
    testsupport::step(0.25f);
    // After 0.5 s the first move has given 50 and the short one its full 10, which makes 60; the
    // second has given half of its 50.
    EXPECT_EQ(Vec2(60, 25), node_->getPosition());
    // A direct set between steps (a camera clamp): the moves go on from there.
    node_->setPosition(0, 0);
    // The short move is over, so only the remaining halves of the two long ones are added to the
    // new position.
    testsupport::advance(0.5, 0.25f);
    EXPECT_EQ(Vec2(50, 25), node_->getPosition());

    // A move-to is a move-by of target minus start; it adds to a running move.
    Node* other = Node::create();
    stage_->addChild(other);
    other->runAction(engine::MoveTo::create(1, Vec2(100, 0)));
    other->runAction(MoveBy::create(1, Vec2(0, 50)));
    // The end is (100, 50) only because the move-to adds its share in each step; if it set
    // absolute positions, it would wipe out the other move's y.
    testsupport::advance(1, 0.25f);
    EXPECT_EQ(Vec2(100, 50), other->getPosition());
}

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeAndFiresEachInstantOnce) {
    node_->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10))));
    testsupport::step(0.4f);
    // 0.4 s of the first 0.5 s is four fifths of the way: 8 of 10.
    EXPECT_EQ(Vec2(8, 0), node_->getPosition());
    testsupport::step(0.4f);
    // At 0.8 s the first move is complete and the 0.3 s past its end belongs to the second: 0.3 /
    // 0.5 of 10 is 6. Without the carried time y would still be 0.
    EXPECT_FLOAT_EQ(10, node_->getPositionX());
    EXPECT_NEAR(6, node_->getPositionY(), 1e-5);

    // Instants fire once, in order, in the step that reaches them.
    struct Case {
        float dt;
        std::vector<std::string> expected;
        int frames;
    };
    // The marks are due at 0, 0.1, 0.1 and 0.2 s. Steps of 0.05 reach 0.1 in frame 2 and 0.2 in
    // frame 4; a step of 0.1 ends the first delay at once, so a, b and c share frame 1; a step of
    // 1 passes them all.
    const Case cases[] = {
        {1.0f, {"1:a", "1:b", "1:c", "1:d"}, 1},
        {0.05f, {"1:a", "2:b", "2:c", "4:d"}, 4},
        {0.1f, {"1:a", "1:b", "1:c", "2:d"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        std::vector<std::string> fired;
        int frame = 0;
        // The frame is captured by reference and so read when the mark fires, while the name is
        // copied, because the parameter is gone by then.
        auto mark = [&](const char* name) {
            return CallFunc::create(
                [&fired, &frame, name] { fired.push_back(std::to_string(frame) + ":" + name); });
        };
        Node* n = Node::create();
        stage_->addChild(n);
        n->runAction(Sequence::create(
            {mark("a"), DelayTime::create(0.1f), mark("b"), mark("c"), DelayTime::create(0.1f), mark("d")}));
        // Runs on to frame 10, well past the end of every case, so that a mark fired a second time
        // would show in the list.
        for (frame = 1; frame <= 10; ++frame) testsupport::step(c.dt);
        EXPECT_EQ(c.expected, fired);
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, SequenceLastsExactlyTheSumOfItsParts) {
    Action* seq = node_->runAction(
        Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.1f), DelayTime::create(0.1f)));
    // runAction returns the base type, which has to be cast to ask for a duration.
    EXPECT_FLOAT_EQ(0.3f, static_cast<engine::FiniteTimeAction*>(seq)->getDuration());
    // Eight steps of 1/30 make about 0.267 s, still short of 0.3; the ninth reaches it. Rounding
    // in the nested parts must neither shorten nor lengthen the whole.
    for (int i = 0; i < 8; ++i) testsupport::step(1.0f / 30);
    EXPECT_EQ(1u, node_->getNumberOfRunningActions());
    testsupport::step(1.0f / 30);
    EXPECT_EQ(0u, node_->getNumberOfRunningActions());
}

TEST_F(ActionsTest, SpawnRepeatAndRepeatForever) {
    // A spawn lasts as long as its longest part: the fade is over at 0.5 s and keeps its 0, while
    // the move goes on to 1 s.
    node_->runAction(engine::Spawn::create(MoveBy::create(1, Vec2(10, 0)), engine::FadeTo::create(0.5f, 0)));
    testsupport::advance(0.75, 0.25f);
    EXPECT_FLOAT_EQ(7.5f, node_->getPositionX());
    EXPECT_EQ(0, node_->getOpacity());
    testsupport::step(0.25f);
    EXPECT_EQ(0u, node_->getNumberOfRunningActions());

    Node* repeated = Node::create();
    stage_->addChild(repeated);
    int calls = 0;
    repeated->runAction(engine::Repeat::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })), 3));
    // One cycle takes 0.5 s, so 0.75 s is one whole cycle and half of the next: 10 + 5, with one
    // call made. At 1.5 s all three are done.
    testsupport::advance(0.75, 0.25f);
    EXPECT_FLOAT_EQ(15, repeated->getPositionX());
    EXPECT_EQ(1, calls);
    testsupport::advance(0.75, 0.25f);
    EXPECT_FLOAT_EQ(30, repeated->getPositionX());
    EXPECT_EQ(3, calls);
    EXPECT_EQ(0u, repeated->getNumberOfRunningActions());

    // The time past the end of a cycle goes into the next one.
    Node* spinner = Node::create();
    stage_->addChild(spinner);
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    // 1.2 s is 1.2 turns, or 432 degrees. The third step passes the end of the first cycle by 0.2
    // s; if that were dropped, the angle would stay at 360.
    testsupport::advance(1.2, 0.4f);
    EXPECT_NEAR(432, spinner->getRotation(), 1e-3);
    // The five whole cycles must all be counted, not just one per step, and the action must still
    // be running afterwards.
    testsupport::step(5.0f);  // several cycles in one step
    EXPECT_NEAR(432 + 5 * 360, spinner->getRotation(), 1e-2);
    EXPECT_EQ(1u, spinner->getNumberOfRunningActions());
}

TEST_F(ActionsTest, TagsStopEveryMatchingAction) {
    for (int i = 0; i < 3; ++i) node_->runAction(MoveBy::create(1, Vec2(1, 0)))->setTag(1027);
    node_->runAction(engine::JumpBy::create(1, Vec2(), 10, 1))->setTag(1025);
    EXPECT_EQ(4u, node_->getNumberOfRunningActions());
    EXPECT_NE(nullptr, node_->getActionByTag(1027));
    // Stops all three moves with the tag, not only the first found: the count drops from 4 to 1
    // and the jump with the other tag stays.
    node_->stopActionByTag(1027);
    EXPECT_EQ(1u, node_->getNumberOfRunningActions());
    EXPECT_EQ(nullptr, node_->getActionByTag(1027));
    Action* jump = node_->getActionByTag(1025);
    ASSERT_NE(nullptr, jump);
    EXPECT_STREQ("JumpBy", jump->typeName());
    node_->stopAction(jump);
    EXPECT_EQ(0u, node_->getNumberOfRunningActions());

    node_->runAction(MoveBy::create(1, Vec2(1, 0)));
    node_->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    node_->stopAllActions();
    EXPECT_EQ(0u, node_->getNumberOfRunningActions());
    // Checked in the manager too, so that no stopped action is left there under any node.
    EXPECT_EQ(0u, running());
}

// Shows the order inside one frame: posted input, then the actions' step, then the scheduled
// updates. An action started by input therefore moves in the same frame, by 0.1 of 30, and one
// started by an update waits for the next.
TEST_F(ActionsTest, ActionsStepInTheFrameTheyAreRunFromInputButNotFromUpdates) {
    Node* fromInput = Node::create();
    Node* fromUpdate = Node::create();
    stage_->addChild(fromInput);
    stage_->addChild(fromUpdate);
    engine::Director::shared().postInput([&] { fromInput->runAction(MoveBy::create(1, Vec2(30, 0))); });
    fromUpdate->scheduleOnce([&](float) { fromUpdate->runAction(MoveBy::create(1, Vec2(30, 0))); }, 0,
                             "start");
    testsupport::step(0.1f);
    EXPECT_FLOAT_EQ(3, fromInput->getPositionX());
    EXPECT_FLOAT_EQ(0, fromUpdate->getPositionX());
    testsupport::step(0.1f);
    EXPECT_FLOAT_EQ(3, fromUpdate->getPositionX());
}

TEST_F(ActionsTest, ANodeMayRemoveItselfInsideItsOwnActionOrCallback) {
    testsupport::step();  // the pool lets go: the stage holds the node's only reference
    // Records the names of destroyed nodes, so their end can be checked without touching their
    // pointers.
    testsupport::DestructionLog destroyed;
    node_->runAction(Sequence::create(DelayTime::create(0.1f), engine::RemoveSelf::create()));
    Node* other = Node::create();
    other->setName("other");
    stage_->addChild(other);
    // Lets the pool drop its reference to the second node as well; from here its removal from the
    // stage is what ends it.
    testsupport::step();
    bool stillUsable = false;
    other->runAction(Sequence::create(CallFunc::create([other, &stillUsable] {
                                          // Takes the node off the stage and clears its actions
                                          // while one of them is running. The node must outlive
                                          // this callback, which goes on to use it, and the next
                                          // call in the sequence must not run.
                                          other->removeFromParentAndCleanup(true);
                                          other->setPosition(5, 5);
                                          stillUsable = other->getPositionX() == 5;
                                      }),
                                      CallFunc::create([] { ADD_FAILURE() << "ran after cleanup"; })));
    testsupport::step(0.1f);
    // Both are gone once the step has returned: an object kept alive for the running action must
    // be let go by the end of that step.
    EXPECT_TRUE(destroyed.destroyed("node"));
    EXPECT_TRUE(destroyed.destroyed("other"));
    EXPECT_TRUE(stillUsable);
    EXPECT_EQ(0u, running());
}

TEST_F(ActionsTest, ACallFunctionMayStopItsSequenceAndStartAnother) {
    // The toast pattern: the end of one message's sequence shows the next one.
    std::vector<std::string> events;
    // Declared as a std::function so that the lambda can call itself through the captured
    // reference. The inner closures copy n, since the parameter is gone when they run much later.
    std::function<void(int)> showNext = [&](int n) {
        // Also stops the sequence whose callback is making this call, so its last part, which
        // would record "after", must never fire.
        node_->stopAllActions();
        if (n > 2) return;
        node_->runAction(Sequence::create(
            {MoveBy::create(0.3f, Vec2(0, 10)), DelayTime::create(0.2f), CallFunc::create([&, n] {
                 events.push_back("end " + std::to_string(n));
                 showNext(n + 1);
             }),
             CallFunc::create([&, n] { events.push_back("after " + std::to_string(n)); })}));
    };
    showNext(1);
    // Five steps make the 0.5 s of the move and the delay, so the callback runs in the last of
    // them. The count of one is already the next message's sequence.
    testsupport::advance(0.5, 0.1f);
    EXPECT_EQ((std::vector<std::string>{"end 1"}), events);
    EXPECT_EQ(1u, node_->getNumberOfRunningActions());
    EXPECT_FLOAT_EQ(10, node_->getPositionY());
    // Started from inside the action step: it moves from the next step on.
    testsupport::step(0.1f);
    // One step of 0.1 in a move of 0.3 s adds a third of 10.
    EXPECT_NEAR(10 + 10.0f / 3, node_->getPositionY(), 1e-4);
    // Completes the second message's 0.5 s; showNext(3) then stops everything and starts nothing.
    testsupport::advance(0.4, 0.1f);
    EXPECT_EQ((std::vector<std::string>{"end 1", "end 2"}), events);
    EXPECT_EQ(0u, running());
}

TEST_F(ActionsTest, ADestroyedNodeTakesItsActionsAlong) {
    // Empties the pool's hold on the node, so that the release further down is the last one.
    testsupport::step();
    node_->runAction(engine::RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
    // Keeps the node alive off the stage. Removal without cleanup leaves its action registered,
    // hence the count of one after it.
    node_->retain();
    node_->removeFromParentAndCleanup(false);
    EXPECT_EQ(1u, running());
    // The last reference goes here, and the node's destruction must take the action out of the
    // manager.
    node_->release();
    EXPECT_EQ(0u, running());
    // One more step, which would reach the destroyed node if its action were still listed.
    testsupport::step();
}

TEST_F(ActionsTest, AnActionRunsOnOneNodeAtATime) {
    Action* move = MoveBy::create(1, Vec2(10, 0));
    node_->runAction(move);
    Node* other = Node::create();
    stage_->addChild(other);
    // Refused with a log message: an action holds a single target and elapsed time, so it cannot
    // serve two nodes at once.
    other->runAction(move);
    EXPECT_EQ(0u, other->getNumberOfRunningActions());
    EXPECT_TRUE(engine::Log::contains("already running"));
    // Once stopped it can run again.
    node_->stopAction(move);
    other->runAction(move);
    // The action was never tagged, so it is found under the invalid tag; comparing the pointer
    // shows that it is the same object and not a copy.
    EXPECT_EQ(move, other->getActionByTag(Action::kInvalidTag));
}

// An action defined by the game: linear from the value at start to a target, no clamping,
// with the base's timing, copy and reverse.
class LengthTo : public engine::ActionInterval {
public:
    static LengthTo* create(float duration, float target) {
        auto* a = new LengthTo();
        a->goal_ = target;
        return engine::finishCreate(a, a->initWithDuration(duration));
    }
    void startWithTarget(Node* node) override {
        // The base call must stay: update() works on the inherited target_, and the timing starts
        // there too.
        ActionInterval::startWithTarget(node);
        // Kept in hundredths, the unit of the goal: a scale of 0.8 is a start of 80.
        start_ = node->getScaleX() * 100;
    }
    // From 80 to a goal of 20, half way gives (80 - 60 * 0.5) / 100 = 0.5 and the end gives 0.2.
    void update(float t) override { target_->setScaleX((start_ - (start_ - goal_) * t) / 100); }

private:
    float goal_ = 0;
    float start_ = 0;
};

// A legacy instant action: stepped once with 1, no copy, no reverse.
class ScriptCall : public engine::ActionInstant {
public:
    static ScriptCall* create(std::vector<float>* calls) {
        auto* a = new ScriptCall();
        a->calls_ = calls;
        // Nothing here can fail to initialise, so the result is passed as true.
        return engine::finishCreate(a, true);
    }
    void update(float t) override { calls_->push_back(t); }
    ActionInstant* copyWithZone(engine::Zone*) const override { return nullptr; }

private:
    std::vector<float>* calls_ = nullptr;
};

TEST_F(ActionsTest, GameDefinedActionsUseTheBaseTiming) {
    node_->setScaleX(0.8f);
    LengthTo* length = LengthTo::create(1, 20);
    // The class defines neither a copy nor a reverse, so the base answers null for both; a caller
    // has to expect that from an action defined by the game.
    EXPECT_EQ(nullptr, length->clone());
    EXPECT_EQ(nullptr, length->reverse());
    node_->runAction(length);
    testsupport::advance(0.5, 0.25f);
    EXPECT_NEAR(0.5f, node_->getScaleX(), 1e-6);
    testsupport::advance(0.5, 0.25f);
    EXPECT_NEAR(0.2f, node_->getScaleX(), 1e-6);
    EXPECT_EQ(0u, node_->getNumberOfRunningActions());

    std::vector<float> calls;
    ScriptCall* call = ScriptCall::create(&calls);
    EXPECT_EQ(nullptr, call->clone());
    EXPECT_EQ(nullptr, call->reverse());
    // The sequence has to run this very object, because a copy of it cannot be had.
    node_->runAction(Sequence::create(DelayTime::create(0.1f), call));
    testsupport::advance(1, 0.1f);
    // Ten steps pass, but an instant action gets one update, with the value 1.
    EXPECT_EQ(std::vector<float>{1.0f}, calls);
}

TEST_F(ActionsTest, CopiesAndReversesRunTheirOwnWay) {
    // Reversing turns round the order as well as the parts: the delay comes first, then the move
    // by -10.
    node_->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), DelayTime::create(0.1f))->reverse());
    testsupport::advance(0.6, 0.1f);
    EXPECT_NEAR(-10, node_->getPositionX(), 1e-5);
    Action* jump = engine::JumpBy::create(1, Vec2(10, 0), 5, 2)->clone();
    node_->runAction(jump);
    testsupport::advance(1, 0.25f);
    // The copy jumps 10 to the right from -10 and lands at 0.
    EXPECT_NEAR(0, node_->getPositionX(), 1e-5);
    // A move-to knows only its target, so it has no reverse and gives null.
    EXPECT_EQ(nullptr, engine::MoveTo::create(1, Vec2())->reverse());

    int calls = 0;
    CallFunc* direct = CallFunc::create([&] { ++calls; });
    direct->execute();
    // The copy calls the same closure, so both executions raise one counter.
    direct->clone()->execute();
    EXPECT_EQ(2, calls);
}

TEST_F(ActionsTest, ACallFunctionKeptByAReferenceRunsOnceWhenExecutedAndLetsGoOfItsClosure) {
    // The use count tells whether the closure still exists, as the closure holds a second
    // reference to the token.
    auto token = std::make_shared<int>(0);
    CallFunc* kept = CallFunc::create([token] { ++*token; });
    kept->retain();
    testsupport::step();  // the pool has let go: only the keeper holds it
    kept->execute();
    EXPECT_EQ(1, *token);
    // The last release destroys the action and its closure with it; the count then falls back to
    // 1, the test's own.
    kept->release();
    EXPECT_EQ(1, token.use_count());
}

TEST_F(ActionsTest, BouncingJumpsToTheSpotRepeatForEver) {
    node_->setPosition(0, 0);
    // Each jump aims at the spot rather than moving by an amount, so small landing errors do not
    // add up over the cycles.
    node_->runAction(engine::RepeatForever::create(Sequence::create(
        engine::JumpTo::create(0.2f, Vec2(0, 0), 60, 1), engine::JumpTo::create(0.2f, Vec2(0, 0), 30, 1),
        engine::JumpTo::create(0.2f, Vec2(0, 0), 15, 1))));
    std::vector<float> tops;
    // Four hops for three jumps: the fourth must reach 60 again, which shows that the cycle starts
    // over. Each hop takes two steps, one to the top and one to the ground.
    for (int hop = 0; hop < 4; ++hop) {
        testsupport::step(0.1f);
        tops.push_back(node_->getPositionY());
        testsupport::step(0.1f);
        EXPECT_NEAR(0, node_->getPositionY(), 1e-4);
    }
    ASSERT_EQ(4u, tops.size());
    EXPECT_NEAR(60, tops[0], 1e-4);
    EXPECT_NEAR(30, tops[1], 1e-4);
    EXPECT_NEAR(15, tops[2], 1e-4);
    EXPECT_NEAR(60, tops[3], 1e-4);
}

TEST_F(ActionsTest, TheCameraOrbitTurnsTheNodeAboutItsAxesAndTellsItsAngle) {
    node_->setContentSize(engine::Size(100, 60));
    node_->setAnchorPoint(Vec2(0.5f, 0.5f));
    node_->setPosition(200, 100);
    // After the duration the arguments come in pairs of start and change: radius, angle Z, angle
    // X. This orbit turns from -90 to 0 in half a second.
    auto* orbit = engine::OrbitCamera::create(0.5f, 1, 0, -90, 90, 0, 0);
    // Holds the orbit beyond its run, since its angle is still read after the step that completes
    // it.
    engine::RefGuard keep(orbit);
    EXPECT_EQ(1, orbit->getRadius());
    EXPECT_EQ(0, orbit->getDeltaRadius());
    EXPECT_EQ(-90, orbit->getAngleZ());
    EXPECT_EQ(90, orbit->getDeltaAngleZ());
    EXPECT_EQ(0, orbit->getAngleX());
    EXPECT_EQ(0, orbit->getDeltaAngleX());
    node_->runAction(orbit);
    // The start angle is in place as soon as the action is run, before any step.
    EXPECT_EQ(-90, orbit->getCurrentAngleZ());
    testsupport::step(0.25f);
    EXPECT_FLOAT_EQ(-45, orbit->getCurrentAngleZ());
    EXPECT_FLOAT_EQ(-45, node_->getAxisRotationY());
    // Turned about its vertical axis, through its anchor: narrower, same height, same centre.
    engine::Rect box = node_->getBoundingBox();
    // At 45 degrees the width shrinks by the cosine, from 100 to about 70.71. The anchor lies in
    // the middle, so the centre stays at x 200.
    EXPECT_NEAR(100 * std::sqrt(0.5), box.size.width, 1e-3);
    EXPECT_NEAR(60, box.size.height, 1e-4);
    EXPECT_NEAR(200, box.getMidX(), 1e-4);
    testsupport::step(0.25f);
    // Compared exactly: the last step must land on the end angle without a rounding rest, or the
    // node would stay slightly narrower than 100.
    EXPECT_EQ(0, orbit->getCurrentAngleZ());
    EXPECT_EQ(100, node_->getBoundingBox().size.width);

    // The card flip: a quarter turn to edge-on, the picture changes, then from 270 to 360.
    std::vector<float> widths;
    bool flipped = false;
    node_->runAction(Sequence::create(engine::OrbitCamera::create(0.3f, 1, 0, 0, 90, 0, 0),
                                      CallFunc::create([&] { flipped = true; }),
                                      engine::OrbitCamera::create(0.3f, 1, 0, 270, 90, 0, 0)));
    // Steps of 0.15 s are half a quarter turn each, so the angles are 45, 90, 315 and 360:
    // narrowing to edge-on, then widening again. Jumping from 90 to 270 cannot be seen, as the
    // node is edge-on at both.
    for (int i = 0; i < 4; ++i) {
        testsupport::step(0.15f);
        widths.push_back(node_->getBoundingBox().size.width);
    }
    EXPECT_TRUE(flipped);
    ASSERT_EQ(4u, widths.size());
    EXPECT_NEAR(70.7107, widths[0], 1e-3);
    EXPECT_NEAR(0, widths[1], 1e-3);
    EXPECT_NEAR(70.7107, widths[2], 1e-3);
    EXPECT_EQ(100, widths[3]);
    // Not mirrored at the end: a full turn.
    EXPECT_GT(node_->getNodeToParentTransform().m[0], 0);

    // Past a quarter turn the back shows, mirrored; the reverse turns from the end back.
    node_->runAction(engine::OrbitCamera::create(0.2f, 1, 0, 0, 180, 0, 0)->reverse());
    // A quarter of the 0.2 s takes a quarter of 180 off the end angle: 135.
    testsupport::step(0.05f);
    EXPECT_FLOAT_EQ(135, node_->getAxisRotationY());
    // The first matrix element carries the cosine of the turn, so it is negative while the back
    // faces the viewer.
    EXPECT_LT(node_->getNodeToParentTransform().m[0], 0);
    testsupport::step(0.05f);
    EXPECT_FLOAT_EQ(90, node_->getAxisRotationY());
    testsupport::step(0.1f);
    // The reverse ends exactly at the angle where the forward orbit starts.
    EXPECT_EQ(0, node_->getAxisRotationY());
}

}  // namespace
