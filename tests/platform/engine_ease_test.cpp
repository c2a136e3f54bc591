// Ease curves, and eases wrapped around sequences whose time leaves [0, 1].
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/CompositeActions.h"
#include "platform/engine/Director.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"

namespace {

using engine::ActionInterval;
using engine::MoveBy;
using engine::Node;
using engine::Vec2;

// Checks eased actions by running them on nodes of a live stage and stepping time by hand. Some
// curves go below 0 or above 1 on the way, and the tests pin down what a sequence does with such
// times: its moves follow the curve, its calls fire once, and the end lands on the exact value.
// Each test takes fresh nodes from newNode, which puts them under the scene that SetUp started.
class EaseTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so that the engine is ready before a stage is started on
        // it.
        EngineTest::SetUp();
        stage_ = startStage();
    }

    Node* newNode() {
        Node* n = Node::create();
        // The node has to hang under the running scene for its actions to move on with the steps.
        stage_->addChild(n);
        return n;
    }

    engine::Scene* stage_ = nullptr;
};

TEST_F(EaseTest, CurvesGiveTheirReferenceValues) {
    struct Case {
        const char* what;
        std::function<engine::ActionEase*(ActionInterval*)> wrap;
        float t;
        double expected;
    };
    // The values can be worked out by hand. Bounce out at 0.2 is 7.5625 * 0.04 = 0.3025. Elastic
    // out with period 2 at 0.25 is 1 + 2^-2.5 * sin(-45 degrees) = 1 - 0.125 = 0.875. Rate out
    // with rate 2 is the square root, so 0.25 gives 0.5.
    const Case cases[] = {
        {"sine in", [](ActionInterval* a) { return engine::EaseSineIn::create(a); }, 0.5f, 0.2928932},
        {"sine out", [](ActionInterval* a) { return engine::EaseSineOut::create(a); }, 0.5f, 0.7071068},
        {"bounce out, first arc", [](ActionInterval* a) { return engine::EaseBounceOut::create(a); }, 0.2f,
         0.3025},
        {"bounce out, second arc", [](ActionInterval* a) { return engine::EaseBounceOut::create(a); }, 0.5f,
         0.765625},
        {"bounce out, last arc", [](ActionInterval* a) { return engine::EaseBounceOut::create(a); }, 0.95f,
         0.9845313},
        {"back in pulls back", [](ActionInterval* a) { return engine::EaseBackIn::create(a); }, 0.5f,
         -0.0876975},
        {"back out overshoots", [](ActionInterval* a) { return engine::EaseBackOut::create(a); }, 0.5f,
         1.0876975},
        {"elastic out, period 0.3", [](ActionInterval* a) { return engine::EaseElasticOut::create(a); }, 0.5f,
         1.015625},
        {"elastic out, period 2", [](ActionInterval* a) { return engine::EaseElasticOut::create(a, 2); },
         0.25f, 0.875},
        {"rate out, rate 2", [](ActionInterval* a) { return engine::EaseOut::create(a, 2); }, 0.25f, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A move of 100 in one second makes the position a hundred times the eased time, so the
        // same expected value serves the curve and the running action.
        engine::ActionEase* ease = c.wrap(MoveBy::create(1, Vec2(100, 0)));
        EXPECT_NEAR(c.expected, ease->easeTime(c.t), 1e-5);
        // The ends are exact.
        Node* n = newNode();
        n->runAction(ease);
        testsupport::step(c.t);
        EXPECT_NEAR(100 * c.expected, n->getPositionX(), 1e-3);
        // Takes the total time past the one second, and the position must then be 100 exactly, not
        // merely near it.
        testsupport::step(1.0f);
        EXPECT_EQ(100, n->getPositionX());
    }
}

TEST_F(EaseTest, AnEasedSequenceFiresEachInstantOnceThroughTheOvershoot) {
    // Back out: the eased time passes 1 well before the end and comes back. Parts it passes
    // are completed once and stay completed.
    Node* n = newNode();
    std::vector<std::string> fired;
    int frame = 0;
    // The label is held by value, but the frame counter by reference: it is read when the call
    // fires and so gives the frame of the firing.
    auto mark = [&](const char* what) {
        return engine::CallFunc::create(
            [&, what] { fired.push_back(what + std::string("@") + std::to_string(frame)); });
    };
    n->runAction(engine::EaseBackOut::create(
        engine::Sequence::create({MoveBy::create(0.5f, Vec2(100, 0)), mark("middle"),
                                  MoveBy::create(0.5f, Vec2(100, 0)), mark("end")})));
    float furthest = 0;
    // Thirty steps make up the one second of the action, and ten more show that nothing moves or
    // fires after the end. The loop uses the outer counter because the calls read it.
    for (frame = 1; frame <= 40; ++frame) {
        testsupport::step(1.0f / 30);
        furthest = std::max(furthest, n->getPositionX());
    }
    ASSERT_EQ(2u, fired.size());
    EXPECT_EQ(0u, fired[0].find("middle@"));
    // Reached early, during the overshoot, and not again at the end (frame 30).
    EXPECT_LT(std::stoi(fired[1].substr(fired[1].find('@') + 1)), 30);
    // The last part here is a call with no length, so the overshoot has nothing to push further:
    // the move before it is already complete at 200.
    EXPECT_EQ(200, furthest);
    EXPECT_EQ(200, n->getPositionX());
    EXPECT_EQ(0u, n->getNumberOfRunningActions());

    // When the last part has a length it runs past its end with the curve and comes back.
    Node* last = newNode();
    int starts = 0;
    last->runAction(engine::EaseBackOut::create(engine::Sequence::create(
        engine::CallFunc::create([&] { ++starts; }), MoveBy::create(1, Vec2(100, 0)))));
    furthest = 0;
    for (int i = 0; i < 40; ++i) {
        testsupport::step(1.0f / 30);
        furthest = std::max(furthest, last->getPositionX());
    }
    // With a move as the last part the overshoot shows: the curve peaks at about 1.1, which is
    // about 110 here.
    EXPECT_GT(furthest, 100);
    EXPECT_EQ(100, last->getPositionX());
    EXPECT_EQ(1, starts);

    // Back in: the time goes below 0 first; the first part moves back, the instant fires once.
    Node* m = newNode();
    int calls = 0;
    // The call comes last and the curve reaches 1 only at the end, so the dip below 0 must neither
    // fire it early nor make it fire twice.
    m->runAction(engine::EaseBackIn::create(engine::Sequence::create(
        MoveBy::create(1, Vec2(100, 0)), engine::CallFunc::create([&] { ++calls; }))));
    float lowest = 0;
    for (int i = 0; i < 40; ++i) {
        testsupport::step(1.0f / 30);
        lowest = std::min(lowest, m->getPositionX());
    }
    EXPECT_LT(lowest, 0);
    EXPECT_EQ(1, calls);
    EXPECT_EQ(100, m->getPositionX());
}

TEST_F(EaseTest, ABackOutOverOrbitsAndCallsFiresEachCallOnceAndEndsOnTheLastAngle) {
    // The card turn of the squad screens: orbit, call, orbit, call under one back-out curve.
    Node* card = newNode();
    std::vector<std::string> calls;
    card->runAction(engine::EaseBackOut::create(
        engine::Sequence::create({engine::OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0),
                                  engine::CallFunc::create([&] { calls.push_back("turned"); }),
                                  engine::OrbitCamera::create(0.5f, 1, 0, -90, 90, 0, 0),
                                  engine::CallFunc::create([&] { calls.push_back("done"); })})));
    int doneAt = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        testsupport::step(1.0f / 30);
        // Keeps the first frame in which both calls had fired; 0 stands for not yet.
        if (!doneAt && calls.size() == 2) doneAt = frame;
    }
    EXPECT_EQ((std::vector<std::string>{"turned", "done"}), calls);
    // The curve passes 1 early: the last call comes then, and the card ends exactly face on.
    EXPECT_LT(doneAt, 30);
    EXPECT_EQ(0, card->getAxisRotationY());
    EXPECT_EQ(0u, card->getNumberOfRunningActions());
}

TEST_F(EaseTest, AnElasticCurveThatTouchesOneMidWayDoesNotEndTheSequence) {
    // With period 2 the curve is exactly 1 at t = 0.5 and swings on after it.
    Node* n = newNode();
    int started = 0;
    // The curve is 1 + 2^(-10t) * sin((t - 0.5) * pi) for this period. The sine is 0 at t = 0.5,
    // and at 0.75 the sum is 1.00390625, hence the 100.3906 expected below.
    n->runAction(
        engine::EaseElasticOut::create(engine::Sequence::create(engine::CallFunc::create([&] { ++started; }),
                                                                MoveBy::create(1, Vec2(100, 0))),
                                       2));
    testsupport::advance(0.5, 0.25f);
    EXPECT_NEAR(100, n->getPositionX(), 1e-4);
    testsupport::step(0.25f);
    // Had the sequence taken the first touch of 1 for its end, the node would have stayed at 100
    // here.
    EXPECT_NEAR(100.3906, n->getPositionX(), 1e-3);
    testsupport::step(0.25f);
    EXPECT_EQ(100, n->getPositionX());
    EXPECT_EQ(1, started);
    EXPECT_EQ(0u, n->getNumberOfRunningActions());
}

TEST_F(EaseTest, EasesCopyAndReverse) {
    Node* n = newNode();
    // Reversing turns both the curve and the move round: sine out at half time is 0.7071, times
    // the reversed -100.
    n->runAction(engine::EaseSineIn::create(MoveBy::create(1, Vec2(100, 0)))->reverse());
    testsupport::step(0.5f);
    EXPECT_NEAR(-70.71068, n->getPositionX(), 1e-3);  // sine out of the reversed move
    testsupport::step(0.5f);
    auto* elastic = engine::EaseElasticOut::create(MoveBy::create(1, Vec2(10, 0)), 2);
    // The period given at creation has to survive the copy; falling back to 0.3 would change the
    // whole curve.
    EXPECT_FLOAT_EQ(2, static_cast<engine::EaseElasticOut*>(elastic->clone())->getPeriod());
    // Elastic out and bounce out give null when reversed, so a caller has to check before running
    // the result.
    EXPECT_EQ(nullptr, elastic->reverse());
    EXPECT_EQ(nullptr, engine::EaseBounceOut::create(MoveBy::create(1, Vec2()))->reverse());
}

}  // namespace
