// Node hierarchy, search, lifecycle hooks and observers, re-parenting, colour and opacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/Lifetimes.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/NodeState.h"

namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

// Gives each test a running scene that has already been stepped once. The tests rely on this:
// adding a node to stage() runs its enter hooks inside addChild(), with no further frame needed.
class NodeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage_ = engine::Scene::create();
        engine::Director::shared().runWithScene(stage_);
        testsupport::step();
    }

    // The running scene to hang nodes on.
    engine::Scene* stage() const { return stage_; }

    // The node comes back unretained. Until a parent takes it, the pool's reference keeps it
    // alive, and that goes at the next step, so attach or retain it before stepping.
    static Node* named(const std::string& name, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        n->setLocalZOrder(z);
        return n;
    }

    // Flattens the child list into names in getChildren() order, so one vector comparison checks
    // both membership and order.
    static std::vector<std::string> childNames(const Node* parent) {
        std::vector<std::string> names;
        for (const Node* c : parent->getChildren()) names.push_back(c->getName());
        return names;
    }

    // Borrowed: the fixture neither retains nor releases the scene.
    engine::Scene* stage_ = nullptr;
};

// Records every hook into a shared list as "<name>.<hook>".
class HookNode : public Node {
public:
    // The list is borrowed and must outlive the node, because cleanup() still writes to it. It is
    // set before init(), so no hook can find it null.
    static HookNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* n = new HookNode();
        n->setName(name);
        n->log_ = log;
        return engine::finishCreate(n, n->init());
    }
    void onEnter() override {
        // Logged before the base call, because Node::onEnter() passes the hook on to the children.
        // That is why "p.enter" stands ahead of "c.enter"; with the base called first the child
        // would be listed first. The other hooks keep the same order.
        log_->push_back(getName() + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(getName() + ".enterFinished");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log_->push_back(getName() + ".exitStarted");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        log_->push_back(getName() + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        log_->push_back(getName() + ".cleanup");
        Node::cleanup();
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a"));
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"));
    parent->addChild(named("d"), 1);
    // The third argument is the tag, looked up again below. With z 0, e joins a and c in the
    // middle group, behind b at -1 and ahead of d at 1.
    parent->addChild(named("e"), 0, 42);
    EXPECT_EQ((std::vector<std::string>{"b", "a", "c", "e", "d"}), childNames(parent));
    EXPECT_EQ("e", parent->getChildByTag(42)->getName());
    EXPECT_EQ(parent, parent->getChildByName("c")->getParent());

    // Setting the same z again changes nothing; a new z puts the node after its new peers.
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ((std::vector<std::string>{"b", "a", "c", "e", "d"}), childNames(parent));
    // Going from -1 to 0 counts as a new arrival among the nodes at 0, so b lands behind e but
    // still ahead of d at 1.
    parent->getChildByName("b")->setLocalZOrder(0);
    EXPECT_EQ((std::vector<std::string>{"a", "c", "e", "b", "d"}), childNames(parent));

    // Bring to front: every sibling 0 in child order, then the node 1.
    Node* front = parent->getChildByName("c");
    // Iterates over a copy, because setLocalZOrder() may reorder the parent's own list during the
    // loop.
    const std::vector<Node*> siblings = parent->getChildren();
    for (Node* n : siblings) {
        // Just d really changes here, from 1 to 0, and moves behind b: a, c, e, b, d. Then c goes
        // to 1 and ends up last, while the others keep their relative order.
        if (n != front) n->setLocalZOrder(0);
    }
    front->setLocalZOrder(1);
    EXPECT_EQ((std::vector<std::string>{"a", "e", "b", "d", "c"}), childNames(parent));
}

TEST_F(NodeTest, BadChildrenAreRefused) {
    Node* parent = named("parent");
    Node* child = named("child");
    parent->addChild(child);
    Node* other = named("other");
    // A node that has a parent is not moved implicitly: the call is refused and child stays where
    // it was. Re-parenting needs an explicit removal first.
    other->addChild(child);
    EXPECT_EQ(parent, child->getParent());
    // Would close a loop, since parent is already above child. The refusal leaves parent without a
    // parent of its own.
    child->addChild(parent);
    EXPECT_EQ(nullptr, parent->getParent());
    parent->addChild(parent);
    parent->addChild(nullptr);
    // Still the one child from the first call: adding the node to itself and adding null both left
    // the list alone.
    EXPECT_EQ(1u, parent->getChildrenCount());
    EXPECT_TRUE(engine::Log::contains("already has a parent"));
    EXPECT_TRUE(engine::Log::contains("cannot become its own descendant"));
}

TEST_F(NodeTest, SearchByNameIsPreOrderAndIncludesTheNode) {
    Node* root = named("root");
    Node* a = named("a");
    Node* b = named("b");
    Node* ax = named("x");
    Node* bx = named("x");
    root->addChild(a);
    root->addChild(b);
    a->addChild(ax);
    b->addChild(bx);
    ax->addChild(named("deep"));
    // Both nodes called "x" sit at the same depth. The one under a wins because a's whole subtree
    // is visited before b.
    EXPECT_EQ(ax, root->findNodeByName("x"));
    EXPECT_EQ(bx, b->findNodeByName("x"));
    EXPECT_EQ(root, root->findNodeByName("root"));
    EXPECT_EQ(nullptr, root->findNodeByName("missing"));
    // Direct children only.
    EXPECT_EQ(nullptr, root->getChildByName("x"));

    // The test finders follow the same order, and paths search below each part.
    EXPECT_EQ(bx, testsupport::findByPath(root, "b/x"));
    // "deep" lies two levels below a, inside x, so a path part matches at any depth and not just
    // among direct children.
    EXPECT_EQ(ax->getChildByName("deep"), testsupport::findByPath(root, "a/deep"));
    // The search for the second part is confined to b's subtree, so the "deep" under a is not
    // found.
    EXPECT_EQ(nullptr, testsupport::findByPath(root, "b/deep"));
    bx->setTag(7);
    EXPECT_EQ(bx, testsupport::findByTag(root, 7));
    EXPECT_EQ(2u, testsupport::findAllByName(root, "x").size());
}

TEST_F(NodeTest, HooksRunThroughTheSubtreeAndRemovalExitsThenCleansUp) {
    std::vector<std::string> log;
    HookNode* parent = HookNode::create("p", &log);
    parent->addChild(HookNode::create("c", &log));
    stage()->addChild(parent);
    // Each hook reaches the whole subtree before the next one starts: both nodes have entered
    // before either hears that the entering has finished.
    EXPECT_EQ((std::vector<std::string>{"p.enter", "c.enter", "p.enterFinished", "c.enterFinished"}), log);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    log.clear();
    parent->removeFromParentAndCleanup(false);
    // Without cleanup the list stops at the exits. No frame has been stepped since creation, so
    // the pool still keeps parent alive after this removal.
    EXPECT_EQ((std::vector<std::string>{"p.exitStarted", "c.exitStarted", "p.exit", "c.exit"}), log);

    log.clear();
    // Starts listening before the removal that destroys the nodes. They are looked up by name
    // afterwards, since the pointers are no longer usable then.
    testsupport::DestructionLog destroyed;
    parent->retain();
    stage()->addChild(parent);
    parent->release();
    testsupport::step();  // the pool lets go; the stage holds the only reference
    // Drops the enter entries written when parent was added again, so the next comparison covers
    // the removal alone.
    log.clear();
    // Takes away the last reference, so parent and its child are destroyed during this call and
    // parent must not be used below it.
    stage()->removeChild(parent, true);
    // Cleanup starts after both nodes have exited and again goes parent first.
    EXPECT_EQ((std::vector<std::string>{"p.exitStarted", "c.exitStarted", "p.exit", "c.exit", "p.cleanup",
                                        "c.cleanup"}),
              log);
    EXPECT_TRUE(destroyed.destroyed("p"));
    EXPECT_TRUE(destroyed.destroyed("c"));
}

TEST_F(NodeTest, ObserversHearEnterExitAndDestruction) {
    struct Recorder : engine::NodeObserver {
        std::vector<std::string> events;
        void onNodeEnter(Node* n) override { events.push_back("enter " + n->getName()); }
        void onNodeExit(Node* n) override { events.push_back("exit " + n->getName()); }
        void onNodeDestroyed(Node* n) override { events.push_back("destroyed " + n->getName()); }
    } recorder;
    // Registration is static, so the recorder hears of all nodes, not one. It is added once the
    // stage is already running, which keeps the scene's own enter out of the list.
    Node::addObserver(&recorder);
    Node* n = named("n");
    stage()->addChild(n);
    testsupport::step();  // the pool lets go; the stage holds the only reference
    // One call yields both "exit n" and "destroyed n": the stage held the last reference, so no
    // further step is needed.
    n->removeFromParent();
    // The recorder lives on the stack and has to leave the observer list before the test returns,
    // or a later node event would reach a dead object.
    Node::removeObserver(&recorder);
    EXPECT_EQ((std::vector<std::string>{"enter n", "exit n", "destroyed n"}), recorder.events);
}

TEST_F(NodeTest, ReparentingKeepsActionsPositionAndLife) {
    Node* first = named("first");
    Node* second = named("second");
    stage()->addChild(first);
    stage()->addChild(second);
    Node* mover = named("mover");
    mover->setPosition(10, 0);
    first->addChild(mover);
    mover->runAction(engine::MoveBy::create(1.0f, Vec2(100, 0)));
    testsupport::step(0.25f);
    // A quarter of the 1 s move by 100 is 25, added to the start at 10.
    EXPECT_FLOAT_EQ(35, mover->getPositionX());

    // Retain, remove without cleanup, add elsewhere, release.
    mover->retain();
    // The step above emptied the pool, so first holds the only other reference; without the retain
    // this removal would destroy mover. Passing false leaves the action attached to the node.
    mover->removeFromParentAndCleanup(false);
    testsupport::step(0.25f);  // off stage: paused
    EXPECT_FLOAT_EQ(35, mover->getPositionX());
    EXPECT_EQ(1u, mover->getNumberOfRunningActions());
    second->addChild(mover);
    mover->release();
    testsupport::step(0.25f);
    // The 0.25 s spent off stage does not count: the action has run for 0.5 s, so 10 + 50 = 60.
    EXPECT_FLOAT_EQ(60, mover->getPositionX());

    // A detached node can live outside the tree and come back.
    mover->retain();
    mover->removeFromParentAndCleanup(false);
    testsupport::step();
    first->addChild(mover);
    mover->release();
    // Two steps of 0.25 s bring the action's running time to the full 1 s: 10 + 100 = 110.
    testsupport::advance(0.5, 0.25f);
    EXPECT_FLOAT_EQ(110, mover->getPositionX());
}

TEST_F(NodeTest, OpacityAndColourCascadeUnlessSwitchedOff) {
    Node* parent = named("parent");
    Node* child = named("child");
    Node* grandchild = named("grandchild");
    parent->addChild(child);
    child->addChild(grandchild);

    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(128, child->getOpacity());
    EXPECT_EQ(64, child->getDisplayedOpacity());  // 128 × 128 / 255, truncated
    // The grandchild's own opacity is 255, so it shows what child displays: 255 × 64 / 255 = 64.
    EXPECT_EQ(64, grandchild->getDisplayedOpacity());
    parent->setColor(Color3B(255, 0, 100));
    EXPECT_EQ(Color3B(255, 0, 100), grandchild->getDisplayedColor());

    // The switch governs what a node hands down, not what it takes in. Child still shows 64, while
    // the grandchild falls back to its own 255.
    child->setCascadeOpacityEnabled(false);
    EXPECT_EQ(64, child->getDisplayedOpacity());
    EXPECT_EQ(255, grandchild->getDisplayedOpacity());
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(Color3B::white(), child->getDisplayedColor());
    EXPECT_EQ(Color3B::white(), grandchild->getDisplayedColor());
    // Switching the cascade back on refreshes the whole subtree at once, with no new setColor()
    // call.
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(Color3B(255, 0, 100), grandchild->getDisplayedColor());

    // A removed node shows its own values again.
    child->removeFromParentAndCleanup(false);
    // Without the parent's factor the displayed value is child's own 128 again, no longer 64.
    EXPECT_EQ(128, child->getDisplayedOpacity());
}

// A holder that passes opacity to its picture instead of keeping it, the way a web picture
// forwards to its child: actions reach it through the virtual setter.
class ForwardingNode : public Node {
public:
    static ForwardingNode* create() {
        auto* n = new ForwardingNode();
        return engine::finishCreate(n, n->init());
    }
    // The holder's own opacity is never written, and with no child the value is dropped, so the
    // picture has to be added before an opacity is set.
    void setOpacity(uint8_t opacity) override {
        if (!getChildren().empty()) getChildren()[0]->setOpacity(opacity);
    }
    uint8_t getOpacity() const override {
        return getChildren().empty() ? 255 : getChildren()[0]->getOpacity();
    }
};

TEST_F(NodeTest, ColourAndOpacityAreOverridable) {
    ForwardingNode* holder = ForwardingNode::create();
    Node* picture = named("picture");
    holder->addChild(picture);
    stage()->addChild(holder);
    holder->setOpacity(0);
    // The fade reads its start and writes its steps through the overrides: from the picture's 0
    // towards 200, it stands at 100 after half of the second.
    holder->runAction(engine::FadeTo::create(1.0f, 200));
    testsupport::step(0.5f);
    EXPECT_EQ(100, picture->getOpacity());
    // The qualified call bypasses the override and shows that the holder's own value stayed at
    // 255.
    EXPECT_EQ(255, holder->Node::getOpacity());
}

TEST_F(NodeTest, StateReaderReportsWhatTestsCheck) {
    Node* parent = named("parent");
    parent->setPosition(100, 100);
    parent->setVisible(false);
    Node* child = named("child");
    child->setPosition(5, 5);
    child->setTag(3);
    // Takes index 0, so that child is expected at index 1 and a default of 0 could not pass
    // unnoticed.
    parent->addChild(named("first"));
    parent->addChild(child);
    stage()->addChild(parent);
    // The tag goes on the action that runAction() returns, apart from the node's own tag 3.
    child->runAction(engine::MoveBy::create(2.0f, Vec2(1, 1)))->setTag(1027);

    const testsupport::NodeState s = testsupport::describe(child);
    EXPECT_EQ("Node", s.kind);
    EXPECT_TRUE(s.visible);
    // The child's own flag is still true; it is the hidden parent that makes it effectively
    // invisible.
    EXPECT_FALSE(s.effectiveVisible);
    EXPECT_TRUE(s.running);
    // Parent at 100 plus child at 5 on both axes. No frame has run since the move was started, so
    // it adds nothing.
    EXPECT_EQ(Vec2(105, 105), s.worldPosition);
    EXPECT_EQ(1, s.childIndex);
    // Asserted rather than expected, because the lines below index the first action.
    ASSERT_EQ(1u, s.actions.size());
    EXPECT_EQ("MoveBy", s.actions[0].type);
    EXPECT_EQ(1027, s.actions[0].tag);
    EXPECT_FLOAT_EQ(2.0f, s.actions[0].duration);
    EXPECT_EQ("Scene", testsupport::className(stage()));
}

}  // namespace
