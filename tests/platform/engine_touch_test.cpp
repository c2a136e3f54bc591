// Touch dispatch: delivery order by fixed and scene-graph priority, claiming and swallowing,
// listeners of nodes off stage, covered or destroyed, stopping propagation, changes during a
// delivery, and touch locations in view and world coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/GLView.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TransitionScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/Input.h"

namespace {

using engine::EventDispatcher;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Vec2;
using testsupport::touchBegan;
using testsupport::touchEnded;
using testsupport::touchMoved;

// Listeners made by this fixture append to heard_, the test injects touches, and heard_ is then
// compared with the expected sequence. The tests read heard_ straight after touchBegan, touchMoved
// or touchEnded, so they rely on those helpers delivering the touch before they return. The last
// test goes through InputQueue directly to show the wait in between.
class TouchTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The stage starts only once the base set-up is done. From here on the tests treat scene_
        // as the running scene, so a listener attached to it hears touches at once.
        scene_ = startStage();
    }

    static EventDispatcher& dispatcher() { return EventDispatcher::shared(); }

    // A listener that writes "<name>.<phase>" lines and claims when told to.
    EventListenerTouchOneByOne* listener(const std::string& name, bool claim, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim flag are captured by value because the callbacks outlive this
        // call; a reference to either parameter would dangle. The line is recorded before the
        // claim is returned, so a refused touch still leaves its began entry.
        l->onTouchBegan = [this, name, claim](engine::Touch*, engine::Event*) {
            heard_.push_back(name + ".began");
            return claim;
        };
        l->onTouchMoved = [this, name](engine::Touch*, engine::Event*) { heard_.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { heard_.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) {
            heard_.push_back(name + ".cancelled");
        };
        return l;
    }

    // Siblings with equal z are ordered by when they were added, the later one lying in front. The
    // order of child() calls in a test therefore decides who hears first.
    Node* child(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    engine::Scene* scene_ = nullptr;
    // Never cleared within a test, so an expected list must hold everything heard since the test
    // began, not just the latest touch.
    std::vector<std::string> heard_;
};

TEST_F(TouchTest, ListenersHearInFixedThenSceneGraphThenPositiveOrder) {
    Node* panel = child(scene_, "panel");
    Node* below = child(panel, "below", -1);
    Node* top = child(panel, "top", 5);
    Node* sibling = child(scene_, "sibling");
    Node* overlay = Node::create();
    // The overlay hangs outside the running scene, yet its listener takes part in scene-graph
    // order and comes before every node of the scene.
    engine::Director::shared().setNotificationNode(overlay);

    // Registration order differs from delivery order here, so the result can only come from
    // sorting. The exception is the pair at priority -1, where the earlier registration goes
    // first.
    dispatcher().addEventListenerWithFixedPriority(listener("fixed+1", false), 1);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("panel", false), panel);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("below", false), below);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("top", false), top);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("sibling", false), sibling);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("overlay", false), overlay);
    dispatcher().addEventListenerWithFixedPriority(listener("fixed-1", false), -1);
    dispatcher().addEventListenerWithFixedPriority(listener("fixed-5", false), -5);
    dispatcher().addEventListenerWithFixedPriority(listener("fixed-1b", false), -1);

    touchBegan(Vec2(10, 10));
    // Negative priorities come first in ascending order: -5, then the two at -1. The scene graph
    // follows from front to back: the overlay, sibling (added after panel at the same z), top (z
    // 5, in front of its parent), panel, and below (z -1, behind its parent). Priority 1 comes
    // last. No listener claims the touch, so it reaches all nine.
    const std::vector<std::string> expected = {"fixed-5.began", "fixed-1.began", "fixed-1b.began",
                                               "overlay.began", "sibling.began", "top.began",
                                               "panel.began",   "below.began",   "fixed+1.began"};
    EXPECT_EQ(heard_, expected);
}

TEST_F(TouchTest, FixedPriorityZeroAndDoubleRegistrationAreRefused) {
    auto* l = listener("a", true);
    // Zero is refused for a fixed priority. The listener stays unregistered, which is why the next
    // call can still register it.
    dispatcher().addEventListenerWithFixedPriority(l, 0);
    EXPECT_FALSE(l->isRegistered());
    EXPECT_TRUE(engine::Log::contains("fixed priority 0"));
    dispatcher().addEventListenerWithFixedPriority(l, -1);
    // The first registration wins: the count stays at 1 and the priority at -1, rather than the
    // listener moving to the scene graph or being entered twice.
    dispatcher().addEventListenerWithSceneGraphPriority(l, scene_);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
    EXPECT_EQ(l->getFixedPriority(), -1);
    EXPECT_TRUE(engine::Log::contains("already registered"));
}

// One row of the claim table. Only the front listener varies; the back one always claims, so
// anything missing from its lines is due to the front one. The label is printed when the
// comparison fails.
struct ClaimCase {
    const char* label;
    bool frontClaims;
    bool frontSwallows;
    std::vector<std::string> expected;
};

// Combines the fixture's helpers with a ClaimCase parameter, so each row runs with a fresh stage
// and an empty heard_.
class TouchClaimTest : public TouchTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(TouchClaimTest, MovesAndEndsGoOnlyToClaimersAndSwallowingStopsTheTouch) {
    const ClaimCase& c = GetParam();
    // Both nodes have z 0, so front covers back because it is added second. The listeners are
    // registered the other way round, which has no effect on who hears first.
    Node* back = child(scene_, "back");
    Node* front = child(scene_, "front");
    dispatcher().addEventListenerWithSceneGraphPriority(listener("back", true), back);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("front", c.frontClaims, c.frontSwallows),
                                                        front);
    touchBegan(Vec2(5, 5));
    touchMoved(Vec2(6, 6));
    touchEnded(Vec2(7, 7));
    EXPECT_EQ(heard_, c.expected) << c.label;
}

// In the first row both listeners claim and both follow the touch to its end. In the second the
// touch stops at front, so back does not even hear began and has nothing to claim. In the third
// front hears began, refuses it and gets no further phases, while back follows the touch alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchClaimTest,
    ::testing::Values(
        ClaimCase{"both claim, no swallowing",
                  true,
                  false,
                  {"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"}},
        ClaimCase{"front claims and swallows", true, true, {"front.began", "front.moved", "front.ended"}},
        // Swallowing only matters for a touch the listener claimed.
        ClaimCase{"front refuses, swallow on",
                  false,
                  true,
                  {"front.began", "back.began", "back.moved", "back.ended"}}));

TEST_F(TouchTest, CancelReachesTheClaimerAndEndsTheClaim) {
    auto* l = listener("a", true);
    dispatcher().addEventListenerWithSceneGraphPriority(l, scene_);
    touchBegan(Vec2(1, 1));
    // A claimed touch stays in the listener's list while it is down. Cancelling has to empty the
    // list as well as call the callback, or the listener would still hold a touch that is over.
    EXPECT_EQ(l->getClaimedTouches().size(), 1u);
    testsupport::touchCancelled(Vec2(1, 1));
    EXPECT_TRUE(l->getClaimedTouches().empty());
    // Touch 0 is no longer down, so this move is dropped with a log line and never reaches the
    // listener.
    touchMoved(Vec2(2, 2));
    EXPECT_EQ(heard_, (std::vector<std::string>{"a.began", "a.cancelled"}));
    EXPECT_TRUE(engine::Log::contains("touch 0 is not down; moved dropped"));
}

TEST_F(TouchTest, TwoTouchesAreFollowedSeparately) {
    std::vector<int> ended;
    auto* l = EventListenerTouchOneByOne::create();
    // Claims by id: touch 1 is refused and touch 2 accepted, so one listener has a different
    // answer for each finger.
    l->onTouchBegan = [](engine::Touch* t, engine::Event*) { return t->getId() == 2; };
    l->onTouchEnded = [&ended](engine::Touch* t, engine::Event*) { ended.push_back(t->getId()); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, scene_);
    touchBegan(Vec2(1, 1), 1);
    touchBegan(Vec2(2, 2), 2);
    // Touches count as down whether or not anyone claimed them: touch 1 was refused and is still
    // counted.
    EXPECT_EQ(engine::InputQueue::touchesDown(), 2u);
    touchEnded(Vec2(1, 1), 1);
    touchEnded(Vec2(2, 2), 2);
    // The end of touch 1 is not reported because its began was refused. Only the claimed id 2
    // arrives.
    EXPECT_EQ(ended, std::vector<int>{2});
    EXPECT_EQ(engine::InputQueue::touchesDown(), 0u);
}

TEST_F(TouchTest, OffStageNodesHearNothingAndDestroyedNodesLoseTheirListeners) {
    Node* holder = child(scene_, "holder");
    // This reference keeps the node alive while it has no parent; the release() near the end gives
    // it back. The guard on the listener likewise lets isRegistered() be read after the dispatcher
    // has let go of it.
    holder->retain();
    auto* l = listener("holder", false);
    engine::RefGuard keep(l);
    dispatcher().addEventListenerWithSceneGraphPriority(l, holder);
    // Without cleanup the listener stays registered and is merely paused, so adding the node again
    // is enough to resume it.
    holder->removeFromParentAndCleanup(false);
    EXPECT_TRUE(l->isPaused());
    touchBegan(Vec2(1, 1));
    EXPECT_TRUE(heard_.empty());
    scene_->addChild(holder);
    EXPECT_FALSE(l->isPaused());
    // Lifts touch 0, which went down while the holder was off stage. Without this the next began
    // would be dropped as already down.
    touchEnded(Vec2(1, 1));
    touchBegan(Vec2(1, 1));
    EXPECT_EQ(heard_, std::vector<std::string>{"holder.began"});

    holder->removeFromParent();
    // Drops the last reference, and the node's destruction takes its listener out of the
    // dispatcher.
    holder->release();
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
    EXPECT_FALSE(l->isRegistered());
}

TEST_F(TouchTest, AListenerOfANodeOffTheRunningTreesHearsNothing) {
    // Running (entered by hand) but neither in the running scene nor the notification node.
    Node* loose = Node::create();
    engine::RefGuard keep(loose);
    // Entering makes the node running, so what keeps the listener silent is the node's place
    // outside both trees. The matching onExit() below must come before the guard lets the node go.
    loose->onEnter();
    dispatcher().addEventListenerWithSceneGraphPriority(listener("loose", true), loose);
    touchBegan(Vec2(1, 1));
    EXPECT_TRUE(heard_.empty());
    loose->onExit();
}

TEST_F(TouchTest, ACoveredSceneHearsNothingUntilItRunsAgain) {
    dispatcher().addEventListenerWithSceneGraphPriority(listener("below", true), scene_);
    engine::Scene* above = engine::Scene::create();
    dispatcher().addEventListenerWithSceneGraphPriority(listener("above", true), above);
    engine::Director::shared().pushScene(above);
    // The tests step a frame after pushScene and popScene so that the scene change has taken
    // effect before the next touch.
    testsupport::step();
    touchBegan(Vec2(1, 1));
    touchEnded(Vec2(1, 1));
    engine::Director::shared().popScene();
    testsupport::step();
    touchBegan(Vec2(1, 1));
    // Each scene hears only the touch made while it was running. The first touch is ended before
    // the pop, so "below" can hear a new began for the same id.
    EXPECT_EQ(heard_, (std::vector<std::string>{"above.began", "above.ended", "below.began"}));
    // The popped scene is gone, and its listener with it.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(TouchTest, NoScreenHearsTouchesWhileATransitionRuns) {
    engine::Scene* incoming = engine::Scene::create();
    dispatcher().addEventListenerWithSceneGraphPriority(listener("incoming", false), incoming);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("outgoing", false), scene_);
    engine::Director::shared().pushScene(engine::TransitionFade::create(0.8f, incoming));
    testsupport::step();
    // The silence checked next means something only while the fade is running, hence an assertion
    // that stops the test.
    ASSERT_TRUE(engine::Director::shared().isRunningTransitionScene());
    touchBegan(Vec2(1, 1));
    touchEnded(Vec2(1, 1));
    EXPECT_TRUE(heard_.empty());
    // Once the fade is over the incoming scene hears touches. The outgoing one was covered by the
    // push, so its listener stays silent though still registered.
    testsupport::runUntil([] { return !engine::Director::shared().isRunningTransitionScene(); });
    touchBegan(Vec2(1, 1));
    EXPECT_EQ(heard_, std::vector<std::string>{"incoming.began"});
}

TEST_F(TouchTest, StoppingPropagationEndsTheDelivery) {
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [this](engine::Touch*, engine::Event* e) {
        heard_.push_back("first.began");
        e->stopPropagation();
        // Returning false rules out claiming and swallowing as the cause: only stopPropagation()
        // keeps the touch from the scene's listener, which comes later in the order.
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("scene", true), scene_);
    touchBegan(Vec2(1, 1));
    EXPECT_EQ(heard_, std::vector<std::string>{"first.began"});
}

TEST_F(TouchTest, ChangesDuringADeliveryAreSafe) {
    Node* victim = child(scene_, "victim");
    auto* later = listener("later", true);
    auto* remover = EventListenerTouchOneByOne::create();
    // Removes a listener that would hear later and destroys its own node.
    remover->onTouchBegan = [this, later, victim](engine::Touch*, engine::Event* e) {
        heard_.push_back("remover.began");
        // The target is read before the removal below, since the victim must not be used once it
        // has left its parent.
        EXPECT_EQ(e->getCurrentTarget(), victim);
        dispatcher().removeEventListener(later);
        victim->removeFromParent();
        return true;
    };
    auto* added = listener("added", true);
    auto* adder = EventListenerTouchOneByOne::create();
    // Runs first, at priority -1, and registers "added" at 1, a place the current delivery has yet
    // to reach.
    adder->onTouchBegan = [this, added](engine::Touch*, engine::Event*) {
        heard_.push_back("adder.began");
        dispatcher().addEventListenerWithFixedPriority(added, 1);
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(adder, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(remover, victim);
    dispatcher().addEventListenerWithSceneGraphPriority(later, scene_);
    touchBegan(Vec2(1, 1));
    touchEnded(Vec2(1, 1));
    // "later" was removed before its turn, and "added" is left out although its place came after
    // the change: a listener added during a delivery waits for the next touch. It did not claim
    // this one, so it hears no end either.
    EXPECT_EQ(heard_, (std::vector<std::string>{"adder.began", "remover.began"}));
    touchBegan(Vec2(1, 1));
    // On the second touch the adder runs again, but "added" is already registered and is not
    // entered twice. It now hears began, last in the order.
    EXPECT_EQ(heard_.back(), "added.began");
}

TEST_F(TouchTest, TouchesReportViewAndWorldLocations) {
    // A window of half the design size: one view pixel is two design points.
    engine::GLView* view = engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 682, 384));
    view->setDesignResolutionSize(1364, 768, engine::ResolutionPolicy::ExactFit);
    engine::Director::shared().setOpenGLView(view);
    std::vector<engine::Touch*> seen;
    struct Sample {
        Vec2 view, previousView, world, previousWorld, startWorld;
    };
    std::vector<Sample> samples;
    auto* l = EventListenerTouchOneByOne::create();
    // Copies the locations as values at the time of the call, so the first sample keeps its
    // numbers after the touch has moved.
    auto record = [&samples](engine::Touch* t, engine::Event*) {
        samples.push_back({t->getLocationInView(), t->getPreviousLocationInView(), t->getLocation(),
                           t->getPreviousLocation(), t->getStartLocation()});
    };
    // The began callback must return a claim, so it wraps the recorder. Without returning true the
    // move would not be delivered and there would be one sample instead of two.
    l->onTouchBegan = [record](engine::Touch* t, engine::Event* e) {
        record(t, e);
        return true;
    };
    l->onTouchMoved = record;
    dispatcher().addEventListenerWithSceneGraphPriority(l, scene_);
    touchBegan(Vec2(10, 20));
    touchMoved(Vec2(13, 24));
    ASSERT_EQ(samples.size(), 2u);
    // View y runs down and world y runs up. With a factor of 2 and a design height of 768, (10,
    // 20) becomes (20, 768 - 40) = (20, 728), and the move to (13, 24) becomes (26, 768 - 48) =
    // (26, 720).
    EXPECT_EQ(samples[0].world, Vec2(20, 728));
    // At began there is no earlier position, so the previous location equals the current one.
    EXPECT_EQ(samples[0].previousView, Vec2(10, 20));
    EXPECT_EQ(samples[1].view, Vec2(13, 24));
    EXPECT_EQ(samples[1].previousView, Vec2(10, 20));
    EXPECT_EQ(samples[1].world, Vec2(26, 720));
    EXPECT_EQ(samples[1].previousWorld, Vec2(20, 728));
    // The start location stays where the touch went down, however far it moves.
    EXPECT_EQ(samples[1].startWorld, Vec2(20, 728));
}

TEST_F(TouchTest, TheBlankTouchSitsAtTheOrigin) {
    engine::Touch* blank = engine::Touch::createBlank();
    EXPECT_EQ(blank->getId(), 0);
    // Compared in view coordinates, where the origin is zero. World y is flipped, so the same
    // point would not be zero there.
    EXPECT_EQ(blank->getLocationInView(), Vec2());
    EXPECT_EQ(blank->getPreviousLocationInView(), Vec2());
    EXPECT_EQ(blank->getStartLocationInView(), Vec2());
    engine::Event event;
    EXPECT_EQ(event.getType(), engine::Event::Type::Blank);
    EXPECT_FALSE(event.isStopped());
}

TEST_F(TouchTest, ABeganForATouchAlreadyDownIsDropped) {
    auto* l = listener("a", true);
    dispatcher().addEventListenerWithSceneGraphPriority(l, scene_);
    touchBegan(Vec2(1, 1));
    // Both calls use the default id 0. The second is dropped before delivery, so the listener does
    // not hear a second began for a touch it already claims.
    touchBegan(Vec2(2, 2));
    EXPECT_EQ(heard_, std::vector<std::string>{"a.began"});
    EXPECT_TRUE(engine::Log::contains("touch 0 is already down; began dropped"));
}

TEST_F(TouchTest, InputWaitsForStepOneOfTheNextFrame) {
    auto* l = listener("a", true);
    dispatcher().addEventListenerWithSceneGraphPriority(l, scene_);
    // Puts the touch straight into the queue, with no frame run. It stays pending, and the
    // listener silent, until step() delivers it.
    engine::InputQueue::touchBegan(0, Vec2(1, 1));
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(engine::Director::shared().pendingInputCount(), 1u);
    testsupport::step();
    EXPECT_EQ(heard_, std::vector<std::string>{"a.began"});
}

}  // namespace
