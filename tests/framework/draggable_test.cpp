/*
 * Feeds touches to draggable cards and checks the events they fire, how they move and how docking
 * rearranges them. Touches only move a card and report events; changing docks takes a call to
 * dockIn, which places the card at once or flies it to the dock's centre. Three coordinate spaces
 * are in play: touch points are in view space, node positions in the parent's space, and many
 * comparisons use world space. Docks keep their cards alive as parents, so some tests also check
 * reference counts and destruction.
 */
#include "framework/QvrlDraggable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/NodeGeometry.h"
#include "framework/QvrlDockable.h"
#include "platform/engine/Scene.h"
#include "tests/support/Frames.h"
#include "tests/support/Input.h"
#include "tests/support/Lifetimes.h"
#include "tests/support/ResourceTest.h"

namespace {

using engine::Vec2;
using QuorvelLib::QvrlDockable;
using QuorvelLib::QvrlDraggable;
using testsupport::step;
using testsupport::viewCentreOf;

// Two 100 × 100 docks centred at world (300, 300) and (700, 300), each holding a 50 × 50 card
// docked at once; every touch event of card A is recorded.
class DraggableTest : public testsupport::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        picture("dock.png", 100, 100);
        picture("card.png", 50, 50);
        stage = startStage();
        dock1 = dockAt(300);
        dock2 = dockAt(700);
        a = card("A", dock1);
        b = card("B", dock2);
        // Events are logged by their numeric id, so 1024, 1025 and 1026 in the expectations are
        // began, moved and ended. A sender other than A adds a suffix and breaks the comparison.
        for (int id : {QvrlDraggable::kEventBegan, QvrlDraggable::kEventMoved, QvrlDraggable::kEventEnded}) {
            a->registerEvent(id, a, [this, id](engine::Ref* sender) {
                events.push_back(std::to_string(id) + (sender == a ? "" : " from someone else"));
            });
        }
    }

    QvrlDockable* dockAt(float x) {
        QvrlDockable* dock = QvrlDockable::create("dock.png");
        dock->setPosition(x, 300);
        stage->addChild(dock);
        return dock;
    }
    QvrlDraggable* card(const std::string& name, engine::Node* dock) {
        QvrlDraggable* c = QvrlDraggable::create("card.png");
        c->setTag(name == "A" ? 1 : 2);
        // Passing true places the card at once, with no flight. From then on the dock is what
        // keeps the card alive.
        c->dockIn(dock, true);
        return c;
    }
    static Vec2 world(const engine::Node* node) { return QuorvelLib::worldPositionOf(node); }
    static void expectNear(const Vec2& actual, const Vec2& expected, const char* what = "") {
        EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    }
    // View coordinates have y running downwards, so a positive dy moves the point down on screen.
    static Vec2 offset(const Vec2& view, float dx, float dy) { return Vec2(view.x + dx, view.y + dy); }

    engine::Scene* stage = nullptr;
    QvrlDockable* dock1 = nullptr;
    QvrlDockable* dock2 = nullptr;
    // Plain pointers that hold no reference: a card lives only as long as its dock or another
    // holder keeps it.
    QvrlDraggable* a = nullptr;
    QvrlDraggable* b = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(DraggableTest, DockedCardsSitCentredInTheirDocks) {
    EXPECT_EQ(a->getName(), "QvrlDraggable");
    EXPECT_EQ(a->getParent(), dock1);
    EXPECT_EQ(a->getCurrentDock(), dock1);
    EXPECT_EQ(dock1->getDockChild(), a);
    // The position is in the dock's own space, where the centre of a 100 × 100 dock is (50, 50);
    // in the world that is (300, 300).
    EXPECT_EQ(a->getPosition(), Vec2(50, 50));
    EXPECT_EQ(world(a), Vec2(300, 300));
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(DraggableTest, ATapFiresBeganAndEndedAndStaysATap) {
    testsupport::touchBegan(viewCentreOf(a));
    EXPECT_FALSE(a->getIsDraged());
    testsupport::touchEnded(viewCentreOf(a));
    EXPECT_EQ(events, (Events{"1024", "1026"}));
    EXPECT_FALSE(a->getIsDraged());
    EXPECT_EQ(world(a), Vec2(300, 300));

    a->setIsTappable(false);
    testsupport::touchBegan(viewCentreOf(a));
    EXPECT_TRUE(a->getIsDraged()) << "dragged from the start";
    testsupport::touchEnded(viewCentreOf(a));

    events.clear();
    a->onNormal(false);
    EXPECT_EQ(events, (Events{"1024"}));
}

TEST_F(DraggableTest, EveryMoveDragsTheCardInItsParentsSpace) {
    dock1->setScale(2.0f);  // the card now covers world 250..350
    const Vec2 start = viewCentreOf(a);
    // Three points make one began, two moves and one ended at the last point.
    testsupport::drag({start, offset(start, 1, 0), offset(start, 21, -10)});
    EXPECT_EQ(events, (Events{"1024", "1025", "1025", "1026"}));
    EXPECT_TRUE(a->getIsDraged()) << "the first move already counts";
    // 21 view pixels right and 10 up are 10.5 and 5 in the doubled dock's space.
    EXPECT_NEAR(a->getPositionX(), 60.5f, 1e-4);
    EXPECT_NEAR(a->getPositionY(), 55.0f, 1e-4);
    EXPECT_EQ(a->getCrtPoint(), offset(start, 21, -10));
    EXPECT_EQ(a->getPrevPoint(), offset(start, 1, 0));
    EXPECT_EQ(a->getParent(), dock1) << "moving does not dock";
}

TEST_F(DraggableTest, TouchesOutsideOrOnAHiddenCardAreNotClaimed) {
    struct Case {
        const char* what;
        Vec2 point;
        bool visible;
    };
    const Vec2 centre = viewCentreOf(a);
    // The card is 50 wide, so 25 from its centre is exactly its edge, which no longer counts as
    // inside.
    const std::vector<Case> cases{
        {"outside", offset(centre, 30, 0), true},
        {"on the border", offset(centre, 25, 0), true},
        {"on a hidden card", centre, false},
    };
    for (const Case& c : cases) {
        a->setVisible(c.visible);
        testsupport::drag({c.point, offset(c.point, 5, 5)});
        EXPECT_TRUE(events.empty()) << c.what;
        EXPECT_EQ(world(a), Vec2(300, 300)) << c.what;
    }
}

TEST_F(DraggableTest, AFixedCardNeitherMovesNorReportsMoves) {
    a->setIsDraggable(false);
    const Vec2 start = viewCentreOf(a);
    testsupport::drag({start, offset(start, 30, 0)});
    EXPECT_EQ(events, (Events{"1024", "1026"}));
    EXPECT_FALSE(a->getIsDraged());
    EXPECT_EQ(world(a), Vec2(300, 300));
}

TEST_F(DraggableTest, UnregisteredEventsAreNoLongerDeliveredAndACancelEndsTheTouch) {
    a->unregisterEvent(QvrlDraggable::kEventBegan);
    testsupport::touchBegan(viewCentreOf(a));
    // A cancel is reported as an ended event; began is missing because it was unregistered.
    testsupport::touchCancelled(viewCentreOf(a));
    EXPECT_EQ(events, (Events{"1026"}));

    a->registerEvent(QvrlDraggable::kEventEnded, a, nullptr);
    testsupport::touchBegan(viewCentreOf(a));
    testsupport::touchEnded(viewCentreOf(a));
    EXPECT_EQ(events, (Events{"1026"})) << "a target without a callback delivers nothing";
}

TEST_F(DraggableTest, DroppingOntoAnOccupiedDockSwapsTheCards) {
    // The line-up screen's rule: on release, dock into the dock under the finger, else go back.
    a->registerEvent(QvrlDraggable::kEventEnded, a, [this](engine::Ref*) {
        // The return leaves the callback once a dock is found, so the fallback below runs only
        // when neither dock holds the point.
        for (QvrlDockable* dock : {dock1, dock2}) {
            if (QuorvelLib::isPointInNode(dock, a->getCrtPoint(), 1, 0)) return a->dockIn(dock, false);
        }
        a->dockIn(a->getCurrentDock(), false);
    });
    // A is dropped on the centre of dock2, which B occupies. A came from dock1, so B has a place
    // to go and the two trade docks.
    testsupport::drag(testsupport::straightPath(viewCentreOf(a), viewCentreOf(dock2), 4));

    EXPECT_EQ(a->getParent(), dock2);
    EXPECT_EQ(b->getParent(), dock1);
    EXPECT_EQ(a->getCurrentDock(), dock2);
    EXPECT_EQ(b->getCurrentDock(), dock1);
    EXPECT_EQ(dock2->getDockChild(), a);
    EXPECT_EQ(dock1->getDockChild(), b);
    // Both fly from where they were on screen to their new centres; the moves started in the
    // frame of the release and have taken their first step.
    expectNear(world(a), Vec2(700, 300), "a was dropped on the centre");
    // B has 400 units to travel, from 700 to 300. After one step it must still be above 600, which
    // fails if it was placed at its new centre straight away.
    EXPECT_GT(world(b).x, 600.0f) << "b starts from its old place";
    ASSERT_NE(b->getActionByTag(QvrlDraggable::kDockActionTag), nullptr);
    testsupport::advance(0.3);
    expectNear(world(a), Vec2(700, 300));
    expectNear(world(b), Vec2(300, 300));
    EXPECT_EQ(b->getActionByTag(QvrlDraggable::kDockActionTag), nullptr);

    // Dropped outside every dock: back into its own with the bounce.
    const Vec2 start = viewCentreOf(a);
    testsupport::drag({start, offset(start, 0, 200)});
    EXPECT_EQ(a->getParent(), dock2);
    // The drop 200 view pixels down takes A from world y 300 to 100, so below 150 means the flight
    // back has barely begun.
    EXPECT_LT(world(a).y, 150.0f);
    testsupport::advance(0.3);
    expectNear(world(a), Vec2(700, 300));

    // After the swap each card is held by its dock alone.
    step();
    // Read after a further frame, so that references held only until the end of a frame are gone.
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

TEST_F(DraggableTest, AnOccupantDisplacedByACardFromOutsideIsDetachedForTheFrame) {
    testsupport::DestructionLog destroyed;
    QvrlDraggable* loose = QvrlDraggable::create("card.png");
    stage->addChild(loose);
    loose->setPosition(500, 600);
    step();

    // Unlike in the swap, this card comes from no dock, so there is nowhere to send B and it is
    // only detached.
    loose->dockIn(dock2, true);
    EXPECT_EQ(loose->getParent(), dock2);
    EXPECT_EQ(b->getParent(), nullptr) << "out of the scene";
    EXPECT_EQ(b->getCurrentDock(), nullptr);
    EXPECT_EQ(dock2->getDockChild(), loose);
    // Still alive in this frame: the screen docks it elsewhere before the frame ends.
    a->undock();  // a had no other holder than its dock
    EXPECT_TRUE(destroyed.destroyed(a));
    EXPECT_EQ(dock1->getDockChild(), nullptr);
    // This has to come before the next step(), because B has no parent and would be destroyed at
    // the end of the frame.
    b->dockIn(dock1, true);
    step();
    EXPECT_EQ(b->getParent(), dock1);
    EXPECT_EQ(b->getReferenceCount(), 1u);

    // An occupant nobody docks again goes at the end of the frame.
    QvrlDraggable* other = QvrlDraggable::create("card.png");
    other->dockIn(dock2, true);
    step();
    EXPECT_TRUE(destroyed.destroyed(loose));
    EXPECT_EQ(other->getParent(), dock2);
}

TEST_F(DraggableTest, DockingIntoItsOwnDockBouncesBackToTheCentre) {
    a->setPosition(10, 90);
    a->dockIn(dock1, false);
    EXPECT_EQ(a->getParent(), dock1);
    testsupport::advance(0.1);
    EXPECT_NE(a->getPosition(), Vec2(10, 90));
    a->dockIn(dock1, false);  // a second move replaces the first
    // A new flight stops the old one; two at once would both set the card's position.
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    testsupport::advance(0.3);
    expectNear(a->getPosition(), Vec2(50, 50));

    a->setPosition(0, 0);
    a->dockIn(dock1, true);
    EXPECT_EQ(a->getPosition(), Vec2(50, 50));
    // A null dock is ignored and the card stays where it is.
    a->dockIn(nullptr, true);
    EXPECT_EQ(a->getParent(), dock1);
}

}  // namespace
