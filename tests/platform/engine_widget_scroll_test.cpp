// Scroll views and list views: the inner container's size and placement, percent jumps and
// their read-back, clamping at both ends, drag scrolling, jumping to a child, children that
// land in the inner container, and clipping in drawing and in taps.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/Input.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/NodeState.h"
#include "tests/support/ResourceTest.h"
#include "tests/support/Tap.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::ListView;
using engine::ui::ScrollView;

class ScrollTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = startStage();
    }

    // A view of 300 × 200 at world (100, 100).
    ScrollView* makeView(const Size& inner, ScrollView::Direction direction) {
        ScrollView* view = ScrollView::create();
        view->setName("list");
        view->setPosition(100, 100);
        view->setContentSize(Size(300, 200));
        view->setDirection(direction);
        view->setInnerContainerSize(inner);
        scene_->addChild(view);
        return view;
    }

    engine::Scene* scene_ = nullptr;
};

// NaN compares unequal to itself; a table entry of NAN means "not a number expected".
void expectPercent(float actual, float expected, const std::string& what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    } else {
        EXPECT_NEAR(actual, expected, 1e-3) << what;
    }
}

struct JumpCase {
    const char* label;
    Size inner;
    // Asked for, and where the inner container ends up (the view is 300 × 200).
    float percent;
    Vec2 verticalPosition;
    float verticalReadBack;
    Vec2 horizontalPosition;
    float horizontalReadBack;
};

class ScrollJumpTest : public ScrollTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ScrollJumpTest, PercentsPlaceTheInnerContainerAndReadBack) {
    const JumpCase& c = GetParam();
    ScrollView* view = makeView(c.inner, ScrollView::Direction::Both);
    view->jumpToPercentVertical(c.percent);
    EXPECT_EQ(view->getInnerContainerPosition(), c.verticalPosition) << c.label;
    expectPercent(view->getScrolledPercentVertical(), c.verticalReadBack, std::string(c.label) + " vertical");
    view->jumpToPercentHorizontal(c.percent);
    EXPECT_EQ(view->getInnerContainerPosition(), c.horizontalPosition) << c.label;
    expectPercent(view->getScrolledPercentHorizontal(), c.horizontalReadBack,
                  std::string(c.label) + " horizontal");
}

// Vertical: 0 % shows the top (y = 200 − inner h), 100 % the bottom (y = 0). Horizontal: 0 %
// is x = 0, 100 % is x = 300 − inner w. An inner size below the view's is raised to it, and
// then there is nothing to scroll: the read-back is not a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollJumpTest,
    ::testing::Values(JumpCase{"larger, 0 %", {900, 800}, 0, {0, -600}, 0, {0, -600}, 0},
                      JumpCase{"larger, 50 %", {900, 800}, 50, {0, -300}, 50, {-300, -300}, 50},
                      JumpCase{"larger, 100 %", {900, 800}, 100, {0, 0}, 100, {-600, 0}, 100},
                      JumpCase{"larger, past the end", {900, 800}, 125, {0, 0}, 100, {-600, 0}, 100},
                      JumpCase{"larger, before the start", {900, 800}, -25, {0, -600}, 0, {0, -600}, 0},
                      JumpCase{"smaller, 0 %", {100, 50}, 0, {0, 0}, NAN, {0, 0}, NAN},
                      JumpCase{"smaller, 100 %", {100, 50}, 100, {0, 0}, NAN, {0, 0}, NAN},
                      JumpCase{"taller only, 50 %", {300, 400}, 50, {0, -100}, 50, {0, -100}, NAN}));

TEST_F(ScrollTest, TheInnerContainerIsNeverSmallerThanTheViewAndShowsTheTopLeftAfterAResize) {
    ScrollView* view = makeView(Size(100, 50), ScrollView::Direction::Vertical);
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 200));
    view->setInnerContainerSize(Size(300, 1000));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -800));
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    // A resize after scrolling shows the top again.
    view->setInnerContainerSize(Size(500, 600));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
    // So does a change of the view's own size, which also raises the inner size.
    view->setContentSize(Size(600, 300));
    EXPECT_EQ(view->getInnerContainerSize(), Size(600, 600));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));

    // A position set directly is kept as it is, even outside the range.
    view->setInnerContainerPosition(Vec2(0, 50));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 50));
    EXPECT_GT(view->getScrolledPercentVertical(), 100.0f);
}

class ScrollLayoutTest : public testsupport::ResourceTest {};

TEST_F(ScrollLayoutTest, ALayoutsListShowsItsTopWithAnInnerSizeRaisedToTheView) {
    using testsupport::LayoutNode;
    testsupport::LayoutFile file(LayoutNode::panel("root").size(1364, 768).children({
        LayoutNode::listView("tall")
            .size(300, 200)
            .set("innerSize", "[100, 900]")
            .children({LayoutNode::button("first").position(150, 880).size(100, 40)}),
        LayoutNode::scrollView("short").size(300, 200).set("innerSize", "[100, 50]"),
    }));
    testsupport::writeLayout(roots(), "res/uis/Lists.csb", file);
    engine::Node* root = engine::LayoutLoader::createNode("res/uis/Lists.csb");
    ASSERT_NE(root, nullptr);
    auto* tall = dynamic_cast<ScrollView*>(root->getChildByName("tall"));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->getInnerContainerSize(), Size(300, 900));
    EXPECT_EQ(tall->getInnerContainerPosition(), Vec2(0, -700));
    EXPECT_EQ(tall->getChildByName("first")->getParent(), tall->getInnerContainer());
    auto* shortList = dynamic_cast<ScrollView*>(root->getChildByName("short"));
    EXPECT_EQ(shortList->getInnerContainerSize(), Size(300, 200));
    EXPECT_TRUE(std::isnan(shortList->getScrolledPercentVertical()));
}

struct DragCase {
    const char* label;
    ScrollView::Direction direction;
    // The finger's movement in view pixels (y down).
    Vec2 drag;
    Vec2 position;
    float verticalPercent;
    float horizontalPercent;
};

class ScrollDragTest : public ScrollTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollDragTest, ADragMovesTheContentWithTheFingerWithinTheRange) {
    const DragCase& c = GetParam();
    // Starts at the top left: (0, -600).
    ScrollView* view = makeView(Size(900, 800), c.direction);
    testsupport::dragFrom(view, c.drag);
    EXPECT_EQ(view->getInnerContainerPosition(), c.position) << c.label;
    expectPercent(view->getScrolledPercentVertical(), c.verticalPercent, c.label);
    expectPercent(view->getScrolledPercentHorizontal(), c.horizontalPercent, c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollDragTest,
    ::testing::Values(
        // Finger up (view y falls): the content follows it up, the view shows what lies below.
        DragCase{"up", ScrollView::Direction::Vertical, {0, -150}, {0, -450}, 25, 0},
        DragCase{"down past the top", ScrollView::Direction::Vertical, {0, 120}, {0, -600}, 0, 0},
        DragCase{
            "far up, clamped at the bottom", ScrollView::Direction::Vertical, {0, -2000}, {0, 0}, 100, 0},
        DragCase{"sideways on a vertical list", ScrollView::Direction::Vertical, {-200, 0}, {0, -600}, 0, 0},
        // Finger left: the content moves left, the view shows what lies to the right.
        DragCase{"left", ScrollView::Direction::Horizontal, {-300, 0}, {-300, -600}, 0, 50},
        DragCase{"right past the start", ScrollView::Direction::Horizontal, {80, 0}, {0, -600}, 0, 0},
        DragCase{"both ways", ScrollView::Direction::Both, {-900, -60}, {-600, -540}, 10, 100},
        DragCase{"fixed", ScrollView::Direction::None, {-50, -50}, {0, -600}, 0, 0}));

TEST_F(ScrollTest, JumpingToAChildShowsItWithTheLeastMovement) {
    ScrollView* view = makeView(Size(300, 1000), ScrollView::Direction::Vertical);
    std::vector<engine::Node*> rows;
    for (int i = 0; i < 10; ++i) {
        engine::Node* row = engine::Node::create();
        row->setContentSize(Size(300, 100));
        // Row 0 at the top: y 900..1000.
        row->setPosition(0, 900 - 100 * i);
        view->addChild(row);
        rows.push_back(row);
    }
    // Rows 0 and 1 show; row 5 (y 400..500) lies below: it comes in at the view's bottom.
    view->jumpToChild(rows[5]);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
    // Row 4 is in view already: nothing moves.
    view->jumpToChild(rows[4]);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
    // Row 1 lies above: it comes in at the view's top.
    view->jumpToChild(rows[1]);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));
    // A row's child counts by its own box; the last row stops at the end of the range.
    engine::Node* badge = engine::Node::create();
    badge->setContentSize(Size(20, 20));
    rows[9]->addChild(badge);
    view->jumpToChild(badge);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

    view->jumpToChild(scene_);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_TRUE(engine::Log::contains("is not in the list"));
}

TEST_F(ScrollTest, ChildrenOfAListLiveInItsInnerContainer) {
    ListView* list = ListView::create();
    list->setContentSize(Size(300, 200));
    scene_->addChild(list);
    engine::Node* a = engine::Node::create();
    list->addChild(a, 0, 7);
    engine::Node* b = engine::Node::create();
    list->addChild(b, 0, "second");
    engine::Node* c = engine::Node::create();
    list->addChild(c);
    EXPECT_EQ(a->getParent(), list->getInnerContainer());
    EXPECT_EQ(list->getChildrenCount(), 3u);
    EXPECT_EQ(list->getChildren(), (std::vector<engine::Node*>{a, b, c}));
    EXPECT_EQ(list->getChildByTag(7), a);
    EXPECT_EQ(list->getChildByName("second"), b);
    EXPECT_TRUE(a->isRunning());
    list->removeChild(b);
    EXPECT_EQ(list->getChildrenCount(), 2u);
    list->removeAllChildren();
    EXPECT_EQ(list->getChildrenCount(), 0u);
    EXPECT_EQ(list->getInnerContainer()->getParent(), list);
}

// One frame's drawing of a list of 20 rows of 50 in a view 200 high.
class ClipTest : public ScrollTest {
protected:
    // A row that counts its draw-hook calls.
    class Row : public engine::Node {
    public:
        static Row* create() {
            auto* r = new Row();
            return engine::finishCreate(r, r->init());
        }
        void draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) override {
            ++draws;
            Node::draw(renderer, transform, flags);
        }
        int draws = 0;
    };

    void SetUp() override {
        ScrollTest::SetUp();
        list_ = makeView(Size(300, 1000), ScrollView::Direction::Vertical);
        for (int i = 0; i < 20; ++i) {
            Row* row = Row::create();
            row->setName("row" + std::to_string(i));
            row->setContentSize(Size(300, 50));
            row->setPosition(0, 950 - 50 * i);
            list_->addChild(row);
            rows_.push_back(row);
        }
    }

    std::vector<std::string> drawnRows() {
        testsupport::step();
        std::vector<std::string> out;
        for (const engine::DrawEntry& e : testsupport::DrawLogReader().onScreen()) {
            if (e.name.str().compare(0, 3, "row") == 0) out.push_back(e.name);
        }
        return out;
    }

    ScrollView* list_ = nullptr;
    std::vector<Row*> rows_;
};

TEST_F(ClipTest, RowsOutsideTheViewAreLeftOutOfTheFrameWithTheirDrawHooks) {
    // At the top the view shows inner y 800..1000: rows 0 to 3. Row 4 only touches the edge:
    // it is visited, and its entry is left out of the log.
    EXPECT_EQ(drawnRows(), (std::vector<std::string>{"row0", "row1", "row2", "row3"}));
    for (size_t i = 0; i < rows_.size(); ++i) EXPECT_EQ(rows_[i]->draws, i <= 4 ? 1 : 0) << rows_[i]->getName();
    EXPECT_EQ(engine::Director::shared().getRenderer().culledOut(), 15u);
    EXPECT_EQ(engine::Director::shared().getRenderer().clippedOut(), 1u);

    // 25 px further: row 4 comes half into view, row 0 half out.
    list_->setInnerContainerPosition(Vec2(0, -775));
    EXPECT_EQ(drawnRows(), (std::vector<std::string>{"row0", "row1", "row2", "row3", "row4"}));

    list_->jumpToBottom();
    EXPECT_EQ(drawnRows(), (std::vector<std::string>{"row16", "row17", "row18", "row19"}));
    const testsupport::DrawLogReader bottom;
    const engine::DrawEntry* entry = bottom.find(rows_[16]);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->hasClip);
    EXPECT_EQ(entry->clipRect, engine::Rect(100, 100, 300, 200));
    EXPECT_EQ(engine::Director::shared().getRenderer().clippedOut() +
                  engine::Director::shared().getRenderer().culledOut(),
              16u);
    // A row left out stays in the tree, shown, for the focus to reach.
    EXPECT_TRUE(rows_[0]->isVisible());
    EXPECT_EQ(rows_[0]->getParent(), list_->getInnerContainer());

    const testsupport::NodeState hidden = testsupport::describe(rows_[0]);
    EXPECT_TRUE(hidden.clippedAway);
    EXPECT_EQ(hidden.clipRect, engine::Rect(100, 100, 300, 200));
    EXPECT_FALSE(testsupport::describe(rows_[17]).clippedAway);

    // Without clipping the rows out of the view draw as far as the screen goes, and carry no
    // clip; those past the screen's top are left out all the same.
    list_->setClippingEnabled(false);
    EXPECT_EQ(drawnRows().size(), 14u);
    const testsupport::DrawLogReader unclipped;
    ASSERT_NE(unclipped.find(rows_[15]), nullptr);
    EXPECT_FALSE(unclipped.find(rows_[15])->hasClip);
    EXPECT_EQ(unclipped.find(rows_[0]), nullptr);
}

struct EdgeCase {
    const char* label;
    engine::Rect box;
    bool kept;
};

TEST(RendererClipTest, AnEntryIsLeftOutOnlyWhenItLiesWhollyOutsideTheClip) {
    // The clip is x 100..200, y 100..200.
    const EdgeCase cases[] = {
        {"inside", {120, 120, 10, 10}, true},
        {"overlapping the left edge", {90, 150, 20, 10}, true},
        {"touching the left edge", {80, 150, 20, 10}, false},
        {"touching the right edge", {200, 150, 20, 10}, false},
        {"touching the bottom edge", {150, 80, 10, 20}, false},
        {"touching the top edge", {150, 200, 10, 20}, false},
        {"covering the clip", {0, 0, 500, 500}, true},
        {"a point on the edge", {200, 100, 0, 0}, true},
        {"a point outside", {201, 150, 0, 0}, false},
        {"a line across", {150, 50, 0, 200}, true},
    };
    engine::Renderer renderer;
    renderer.beginFrame();
    renderer.pushClip(engine::Rect(100, 100, 100, 100));
    for (const EdgeCase& c : cases) {
        engine::DrawEntry e;
        e.kind = "node";
        e.name = c.label;
        e.transform = engine::Mat4::translation(c.box.origin.x, c.box.origin.y);
        e.contentSize = c.box.size;
        renderer.addEntry(e);
    }
    // Markers are never clipped.
    renderer.addMarker("marker", nullptr);
    renderer.popClip();
    std::vector<std::string> kept;
    for (const engine::DrawEntry& e : renderer.frameLog()) kept.push_back(e.name.empty() ? e.kind : e.name);
    std::vector<std::string> expected;
    for (const EdgeCase& c : cases) {
        if (c.kept) expected.push_back(c.label);
    }
    expected.push_back("marker");
    EXPECT_EQ(kept, expected);
    // An empty clip keeps nothing.
    renderer.beginFrame();
    renderer.pushClip(engine::Rect(0, 0, 10, 10));
    renderer.pushClip(engine::Rect(50, 50, 10, 10));
    engine::DrawEntry e;
    e.contentSize = Size(100, 100);
    renderer.addEntry(e);
    EXPECT_TRUE(renderer.frameLog().empty());
    EXPECT_EQ(renderer.clippedOut(), 1u);
}

TEST_F(ClipTest, NestedClipsIntersect) {
    // A clipping panel over the lower half of the view: world y 100..200.
    auto* panel = engine::ui::Layout::create();
    panel->setClippingEnabled(true);
    panel->setContentSize(Size(300, 100));
    panel->setPosition(0, -list_->getInnerContainerPosition().y);
    list_->addChild(panel);
    engine::Node* inPanel = engine::Node::create();
    inPanel->setContentSize(Size(50, 50));
    inPanel->setPosition(0, 150);
    panel->addChild(inPanel);
    testsupport::step();
    // In the list's view, but above the panel.
    EXPECT_FALSE(testsupport::DrawLogReader().drawn(inPanel));
    inPanel->setPosition(10, 20);
    testsupport::step();
    const testsupport::DrawLogReader log;
    const engine::DrawEntry* entry = log.find(inPanel);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->clipRect, engine::Rect(100, 100, 300, 100));
}

TEST_F(ClipTest, ATapFailsOnARowThatIsClippedAwayOrCovered) {
    auto* shown = engine::ui::Button::create();
    shown->setName("shown");
    shown->setContentSize(Size(100, 40));
    shown->setPosition(150, 950);
    list_->addChild(shown);
    auto* below = engine::ui::Button::create();
    below->setName("below");
    below->setContentSize(Size(100, 40));
    below->setPosition(150, 100);
    list_->addChild(below);
    int pressed = 0;
    for (auto* b : {shown, below}) b->addClickEventListener([&pressed](engine::Ref*) { ++pressed; });

    EXPECT_TRUE(testsupport::tap(shown));
    EXPECT_NONFATAL_FAILURE(testsupport::tap(below), "\"below\" is clipped away");
    EXPECT_EQ(pressed, 1);

    // A button on top that swallows covers the row; one that does not leaves it reachable.
    auto* cover = engine::ui::Button::create();
    cover->setName("cover");
    cover->setContentSize(Size(400, 400));
    cover->setPosition(200, 200);
    scene_->addChild(cover);
    EXPECT_NONFATAL_FAILURE(testsupport::tap(shown), "covered by \"cover\"");
    cover->setSwallowTouches(false);
    EXPECT_TRUE(testsupport::tap(shown));
    EXPECT_EQ(pressed, 2);
}

TEST_F(ClipTest, ATapConfirmsTheWidgetReceivedTheTouch) {
    auto* button = engine::ui::Button::create();
    button->setName("target");
    button->setContentSize(Size(100, 40));
    button->setPosition(150, 950);
    list_->addChild(button);
    // A listener the tap cannot see through takes every touch first.
    auto* screen = engine::EventListenerTouchOneByOne::create();
    screen->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    screen->setSwallowTouches(true);
    engine::EventDispatcher::shared().addEventListenerWithFixedPriority(screen, -1);
    EXPECT_NONFATAL_FAILURE(testsupport::tap(button), "\"target\" did not receive the touch");
    EXPECT_FALSE(button->isHighlighted());
}

}  // namespace
