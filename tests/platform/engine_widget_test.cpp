// Widgets under real touches: hit tests (visibility of ancestors, enabled and touch switches,
// clipping panels), the press sequence with highlight and click, the button's press-cancel
// rule, swallowing, the loading bar's clamp, the button's pictures, and the search by name.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayoutRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/WidgetSearch.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/Input.h"
#include "tests/support/Tap.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::TouchEventType;
using engine::ui::Widget;

// Turns a touch phase into the lower-case word that ends up in heard_, so the expected lists in
// the tests depend on these exact spellings. A value outside the four phases gives "?" instead of
// failing.
const char* typeName(TouchEventType type) {
    switch (type) {
        case TouchEventType::Began:
            return "began";
        case TouchEventType::Moved:
            return "moved";
        case TouchEventType::Ended:
            return "ended";
        case TouchEventType::Cancelled:
            return "cancelled";
    }
    return "?";
}

// Shared stage for the tests below. Every widget passed to listenTo writes into one list, heard_,
// so a test can check what was reported and also the order across several widgets.
class WidgetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = startStage();
        // A panel at (100, 100) of 400 × 300 world points holding a button of 100 × 50
        // centred at (200, 150) in the panel: world x 250..350, y 225..275.
        panel_ = Layout::create();
        panel_->setName("panel");
        panel_->setPosition(100, 100);
        panel_->setContentSize(engine::Size(400, 300));
        scene_->addChild(panel_);
        button_ = makeButton("btn", Vec2(200, 150), engine::Size(100, 50));
        panel_->addChild(button_);
    }

    // Creates a named button that already records its events. It is not attached to anything: the
    // caller must add it to a parent, and the position is read in that parent's space.
    Button* makeButton(const std::string& name, const Vec2& position, const engine::Size& size) {
        Button* b = Button::create("btn_n.png", "btn_p.png");
        b->setName(name);
        b->setPosition(position);
        b->setContentSize(size);
        listenTo(b);
        return b;
    }

    // Records phases as "name.phase" and clicks as "name.click". Both handlers write into the
    // fixture and take the name from the sender when the event arrives, so the name must be set
    // before the touch, not before this call.
    void listenTo(Widget* w) {
        w->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
            heard_.push_back(static_cast<Widget*>(sender)->getName() + "." + typeName(type));
        });
        w->addClickEventListener([this](engine::Ref* sender) {
            heard_.push_back(static_cast<Widget*>(sender)->getName() + ".click");
        });
    }

    // World point to the view point the window reports (standard window: y flips).
    static Vec2 at(float worldX, float worldY) { return testsupport::viewPoint(Vec2(worldX, worldY)); }

    // These are plain pointers that the fixture never deletes. A test that takes a widget out of
    // the tree should not go on using its pointer.
    engine::Scene* scene_ = nullptr;
    Layout* panel_ = nullptr;
    Button* button_ = nullptr;
    // Everything heard since the start of the test or the last clear(), oldest first.
    std::vector<std::string> heard_;
};

// One row of the hit table: where the touch lands, which switches are on, and whether the button
// should claim it.
struct HitCase {
    const char* label;
    Vec2 world;
    bool buttonVisible;
    bool panelVisible;
    bool enabled;
    bool touchEnabled;
    // A clipping panel of 100 × 100 at the world origin of the panel covers x 100..200 only.
    bool clippingPanel;
    bool hit;
};

class WidgetHitTest : public WidgetTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(WidgetHitTest, ATouchIsClaimedOnlyWhereAndWhenTheWidgetCanBeHit) {
    const HitCase& c = GetParam();
    button_->setVisible(c.buttonVisible);
    panel_->setVisible(c.panelVisible);
    button_->setEnabled(c.enabled);
    button_->setTouchEnabled(c.touchEnabled);
    if (c.clippingPanel) {
        panel_->setClippingEnabled(true);
        // The panel starts at world x 100, so a width of 200 ends it at x 300, through the middle
        // of the button's 250..350. A touch at x 280 is on the button and inside the panel; one at
        // x 320 is on the button but cut off by the panel.
        panel_->setContentSize(engine::Size(200, 300));
    }
    // Only the began is sent. An entry in heard_ means the button claimed the touch, and the
    // highlight must agree with it.
    testsupport::touchBegan(at(c.world.x, c.world.y));
    EXPECT_EQ(!heard_.empty(), c.hit) << c.label;
    EXPECT_EQ(button_->isHighlighted(), c.hit) << c.label;
}

// The edge case sits on the button's lower left corner, x 250 and y 225, so the bounds count as
// inside. The outside case is 10 points past the right edge at 350. Each of the next four rows
// turns off one switch while the point stays at the button's centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetHitTest,
    ::testing::Values(HitCase{"inside", {300, 250}, true, true, true, true, false, true},
                      HitCase{"on the edge", {250, 225}, true, true, true, true, false, true},
                      HitCase{"outside", {360, 250}, true, true, true, true, false, false},
                      HitCase{"button hidden", {300, 250}, false, true, true, true, false, false},
                      HitCase{"ancestor hidden", {300, 250}, true, false, true, true, false, false},
                      HitCase{"disabled", {300, 250}, true, true, false, true, false, false},
                      HitCase{"touch off", {300, 250}, true, true, true, false, false, false},
                      HitCase{"inside the clipping panel", {280, 250}, true, true, true, true, true, true},
                      HitCase{"clipped away", {320, 250}, true, true, true, true, true, false}));

TEST_F(WidgetTest, APressReportsItsPhasesAndClicksOnlyWhenReleasedInside) {
    testsupport::touchBegan(at(300, 250));
    EXPECT_TRUE(button_->isHighlighted());
    EXPECT_EQ(button_->getCurrentTexturePath(), "btn_p.png");
    // World y 400 is above the button's top at 275. Leaving the button drops the highlight but
    // does not end the press, so coming back restores it.
    testsupport::touchMoved(at(300, 400));
    EXPECT_FALSE(button_->isHighlighted());
    testsupport::touchMoved(at(301, 251));
    EXPECT_TRUE(button_->isHighlighted());
    // The default scale swallows any release after a move; only the phases are shown here.
    Button::s_buttonCancelDeltaScale = 1000.0f;
    testsupport::touchEnded(at(301, 251));
    EXPECT_FALSE(button_->isHighlighted());
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"btn.began", "btn.moved", "btn.moved", "btn.ended", "btn.click"}));

    heard_.clear();
    // The raised scale is still in force here, so it is the release outside the button, not the
    // distance travelled, that turns the end into a cancel without a click.
    testsupport::touchBegan(at(300, 250));
    testsupport::touchMoved(at(300, 400));
    testsupport::touchEnded(at(300, 400));
    // A touch cancelled from outside reports cancelled even though it never left the button.
    testsupport::touchBegan(at(300, 250));
    testsupport::touchCancelled(at(300, 250));
    EXPECT_EQ(heard_, (std::vector<std::string>{"btn.began", "btn.moved", "btn.cancelled", "btn.began",
                                                "btn.cancelled"}));
}

TEST_F(WidgetTest, AHighlightedButtonPressedWithABlankTouchReportsEndedAndClicks) {
    button_->setHighlighted(true);
    // No began comes first and the event is null. The highlight set by hand is what makes this
    // release count as ended, so onTouchEnded must not need a touch position or an event on this
    // path.
    button_->onTouchEnded(engine::Touch::createBlank(), nullptr);
    EXPECT_EQ(heard_, (std::vector<std::string>{"btn.ended", "btn.click"}));
    EXPECT_FALSE(button_->isHighlighted());
}

struct DisabledPressCase {
    const char* label;
    // Disabled before the press, or between its began and its end.
    bool disableFirst;
    // True calls onTouchEnded directly on a highlighted button; false sends a whole touch through
    // the input helpers.
    bool simulated;
};

class DisabledPressTest : public WidgetTest, public ::testing::WithParamInterface<DisabledPressCase> {};

TEST_P(DisabledPressTest, ADisabledButtonGivesNoEventsAndLosesItsHighlight) {
    const DisabledPressCase& c = GetParam();
    if (c.disableFirst) button_->setEnabled(false);
    if (c.simulated) {
        button_->setHighlighted(true);
        // The highlight is set before the button is disabled, so this row checks that a highlight
        // already showing does not let the release through.
        if (!c.disableFirst) button_->setEnabled(false);
        button_->onTouchEnded(engine::Touch::createBlank(), nullptr);
    } else {
        testsupport::touchBegan(at(300, 250));
        // The button has already claimed the touch at this point. The move and the end that follow
        // must stay silent.
        if (!c.disableFirst) button_->setEnabled(false);
        testsupport::touchMoved(at(301, 250));
        testsupport::touchEnded(at(301, 250));
    }
    // Only a real touch that starts on an enabled button gets as far as a began; the other three
    // rows must hear nothing.
    const bool beganBeforeDisabling = !c.disableFirst && !c.simulated;
    EXPECT_EQ(heard_,
              beganBeforeDisabling ? std::vector<std::string>{"btn.began"} : std::vector<std::string>{})
        << c.label;
    EXPECT_FALSE(button_->isHighlighted()) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, DisabledPressTest,
                         ::testing::Values(DisabledPressCase{"simulated press on a disabled button", true,
                                                             true},
                                           DisabledPressCase{"disabled while highlighted", false, true},
                                           DisabledPressCase{"touch on a disabled button", true, false},
                                           DisabledPressCase{"disabled during a touch", false, false}));

struct CancelCase {
    const char* label;
    // View points after the began at (0, 0) offset; every point stays on the button.
    std::vector<Vec2> moves;
    // Whether the release counts as a press, giving ended and click, or is dropped.
    bool released;
};

class ButtonCancelTest : public WidgetTest, public ::testing::WithParamInterface<CancelCase> {};

// Checks the limit on the distance a touch may travel between began and release. A release past it
// is dropped without a word, unlike a release outside the button, which reports cancelled.
TEST_P(ButtonCancelTest, AReleaseCountsOnlyBelowTwentyTimesTheScale) {
    const CancelCase& c = GetParam();
    // Limit: 20 × 0.5 = 10 view pixels.
    Button::s_buttonCancelDeltaScale = 0.5f;
    // The start is 30 points from the button's left edge and 70 from its right, so even the move
    // of 30 stays on the button and only the distance can decide.
    const Vec2 start = at(280, 250);
    std::vector<Vec2> path{start};
    // Each offset counts from the start, not from the point before it, so {3, 0}, {6, 0}, {9, 0}
    // is three steps of 3.
    for (const Vec2& m : c.moves) path.push_back(start + m);
    testsupport::drag(path);
    const bool clicked = !heard_.empty() && heard_.back() == "btn.click";
    EXPECT_EQ(clicked, c.released) << c.label;
    EXPECT_EQ(std::count(heard_.begin(), heard_.end(), "btn.ended"), c.released ? 1 : 0) << c.label;
    EXPECT_FALSE(button_->isHighlighted()) << c.label;
    // The distance must be back at zero after a dropped release as well as after a counted one, or
    // the next press would begin with part of its allowance used.
    EXPECT_EQ(button_->getMovedDistance(), 0.0f) << c.label;
}

// The lengths against the limit of 10: {6, 7.9} is about 9.92 and passes, {6, 8} is exactly 10 and
// fails, so the comparison is strict. There and back is 5 + 5 = 10 and fails although the touch
// ends where it began; three short moves add up to 9 and pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonCancelTest,
    ::testing::Values(CancelCase{"no move", {}, true}, CancelCase{"just under the limit", {{6, 7.9f}}, true},
                      CancelCase{"exactly the limit", {{6, 8}}, false},
                      CancelCase{"over the limit", {{30, 0}}, false},
                      // The distance is the path's length, not how far the touch ends up.
                      CancelCase{"there and back", {{5, 0}, {0, 0}}, false},
                      CancelCase{"three short moves", {{3, 0}, {6, 0}, {9, 0}}, true}));

// With the scale at 0.5 the limit is 10. The first drag covers 9 view pixels but 18 design points,
// so it would be dropped if the distance were taken in design points.
TEST_F(WidgetTest, TheCancelDistanceIsMeasuredInViewPixels) {
    // Half-size window: one view pixel is two design points.
    engine::GLView* view = engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 682, 384));
    view->setDesignResolutionSize(1364, 768, engine::ResolutionPolicy::ExactFit);
    engine::Director::shared().setOpenGLView(view);
    Button::s_buttonCancelDeltaScale = 0.5f;
    const Vec2 start = at(280, 250);
    // 9 view pixels = 18 design points: still a press.
    testsupport::drag({start, start + Vec2(9, 0)});
    EXPECT_EQ(heard_.back(), "btn.click");
    heard_.clear();
    // Ten view pixels reach the limit. The list stops at the move: the dropped release reports
    // neither ended nor cancelled.
    testsupport::drag({start, start + Vec2(10, 0)});
    EXPECT_EQ(heard_, (std::vector<std::string>{"btn.began", "btn.moved"}));
}

// The cancelled touch travels 6 and so does the next one. Each is below the limit of 10, but a
// distance carried over would make 12 and lose the click.
TEST_F(WidgetTest, ACancelledTouchLeavesNoDistanceForTheNextPress) {
    Button::s_buttonCancelDeltaScale = 0.5f;
    const Vec2 start = at(280, 250);
    testsupport::touchBegan(start);
    testsupport::touchMoved(start + Vec2(6, 0));
    testsupport::touchCancelled(start + Vec2(6, 0));
    heard_.clear();
    testsupport::drag({start, start + Vec2(6, 0)});
    EXPECT_EQ(heard_.back(), "btn.click");
}

TEST_F(WidgetTest, TheTopmostWidgetHearsFirstAndSwallowingDecidesWhoElseHears) {
    // This button covers world x 260..360 and overlaps the first one, so x 300 hits both. It joins
    // the same panel later and therefore lies on top.
    Button* over = makeButton("over", Vec2(210, 150), engine::Size(100, 50));
    panel_->addChild(over);
    testsupport::touchBegan(at(300, 250));
    testsupport::touchEnded(at(300, 250));
    EXPECT_EQ(heard_, (std::vector<std::string>{"over.began", "over.ended", "over.click"}));

    heard_.clear();
    // Without swallowing, both buttons claim the same touch. Each phase goes to the upper button
    // first, and its click comes before the lower button hears the end.
    over->setSwallowTouches(false);
    EXPECT_FALSE(over->getTouchListener()->isSwallowTouches());
    testsupport::touchBegan(at(300, 250));
    testsupport::touchEnded(at(300, 250));
    EXPECT_EQ(heard_, (std::vector<std::string>{"over.began", "btn.began", "over.ended", "over.click",
                                                "btn.ended", "btn.click"}));
}

TEST_F(WidgetTest, ARowButtonThatDoesNotSwallowLetsTheListBehindItClaimTheDrag) {
    auto* list = engine::ui::ListView::create();
    list->setName("list");
    list->setContentSize(engine::Size(400, 300));
    scene_->addChild(list);
    listenTo(list);
    Button* row = makeButton("row", Vec2(200, 150), engine::Size(100, 50));
    list->getInnerContainer()->addChild(row);
    // The row would otherwise keep the touch to itself and the list could not follow the drag.
    // With the switch off both claim the began, the row first, and both get the moves.
    row->setSwallowTouches(false);
    testsupport::touchBegan(at(200, 150));
    testsupport::touchMoved(at(200, 120));
    EXPECT_EQ(heard_, (std::vector<std::string>{"row.began", "list.began", "row.moved", "list.moved"}));
}

TEST_F(WidgetTest, AButtonRemovedByItsOwnHandlerStillFinishesThePressSafely) {
    // This replaces the recording touch handler, which is why the phases appear without the "btn."
    // prefix. The click handler stays in place and still records "btn.click".
    button_->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        heard_.push_back(typeName(type));
        // The removal happens between ended and click, so the press has to carry on to the click
        // after the button has left its parent.
        if (type == TouchEventType::Ended) button_->removeFromParent();
    });
    ASSERT_TRUE(testsupport::tap(button_));
    EXPECT_EQ(heard_, (std::vector<std::string>{"began", "ended", "btn.click"}));
    // The panel is asked rather than the button, which has left the tree by now.
    EXPECT_EQ(panel_->getChildrenCount(), 0u);
}

// tap reports a refusal as a test failure of its own, so each call is wrapped to expect one
// non-fatal failure containing the given words. Nothing may reach the widget in any of the three
// cases.
TEST_F(WidgetTest, TapRefusesHiddenDisabledAndMissingWidgets) {
    button_->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(testsupport::tap(button_), "disabled");
    // Enabled again so that the next refusal can only come from the hidden panel; the button
    // itself is still visible.
    button_->setEnabled(true);
    panel_->setVisible(false);
    EXPECT_NONFATAL_FAILURE(testsupport::tap(button_), "hidden");
    EXPECT_NONFATAL_FAILURE(testsupport::tap("nothing"), "no node named");
    EXPECT_TRUE(heard_.empty());
}

TEST_F(WidgetTest, TheButtonShowsThePictureOfItsState) {
    Button* b = Button::create("n.png", "", "d.png");
    EXPECT_EQ(b->getCurrentTexturePath(), "n.png");
    b->setHighlighted(true);
    EXPECT_EQ(b->getCurrentTexturePath(), "n.png");
    // The disabled picture takes over even though the button was highlighted just before.
    b->setEnabled(false);
    EXPECT_EQ(b->getCurrentTexturePath(), "d.png");
    b->setTitleText("OK");
    scene_->addChild(b);
    testsupport::step();
    // Guards the loop below: if the frame log held no entry for the button, its checks would never
    // run and the test would pass without proving anything.
    bool drawn = false;
    for (const auto& e : engine::Director::shared().getRenderer().frameLog()) {
        if (e.node == b) {
            drawn = true;
            EXPECT_EQ(e.kind, "button");
            EXPECT_EQ(e.texture, "d.png");
            EXPECT_EQ(e.text, "OK");
        }
    }
    EXPECT_TRUE(drawn);
}

TEST_F(WidgetTest, TheLoadingBarClampsItsPercent) {
    auto* bar = engine::ui::LoadingBar::create("bar.png", 0);
    bar->setContentSize(engine::Size(300, 20));
    // Values below 0 and above 100 are pulled to the nearest end, so -5 gives 0 and 150 gives 100.
    // NaN has no nearest end; it becomes 0 and leaves the log message checked after the loop.
    const struct {
        float in;
        float out;
    } cases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {150, 100}, {NAN, 0}};
    for (const auto& c : cases) {
        bar->setPercent(c.in);
        EXPECT_EQ(bar->getPercent(), c.out) << c.in;
    }
    EXPECT_TRUE(engine::Log::contains("percent is not a number"));
    bar->setPercent(40);
    // 40 percent of the width of 300 is 120.
    EXPECT_FLOAT_EQ(bar->getFilledWidth(), 120.0f);
}

TEST_F(WidgetTest, ATextTakesItsLabelsSizeUnlessGivenOne) {
    // At size 10 each ASCII letter is 5 wide and a line 10 high; wrapped at 50 this is
    // "aaaa bbbb" and "cc".
    auto* text = engine::ui::Text::create("aaaa bbbb cc", "", 10);
    text->setTextAreaSize(engine::Size(50, 0));
    // "aaaa bbbb" is 9 characters, 45 wide, and fits into 50; adding " cc" would make 60, so it
    // wraps. Two lines of 10 give the height of 20.
    EXPECT_EQ(text->getContentSize(), engine::Size(50, 20));
    text->setString("ab");
    // The width stays at the text area's 50 while the height follows the text down to one line.
    EXPECT_EQ(text->getContentSize(), engine::Size(50, 10));
    // A size set by hand wins from here on: a new string no longer changes it, and the label sits
    // at the middle, half of 200 × 40.
    text->setContentSize(engine::Size(200, 40));
    text->setString("a much longer text");
    EXPECT_EQ(text->getContentSize(), engine::Size(200, 40));
    EXPECT_EQ(text->getVirtualRenderer()->getPosition(), Vec2(100, 20));
    // Gives up the size set by hand, so the widget takes its label's size again.
    text->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(text->getContentSize(), text->getVirtualRenderer()->getContentSize());

    text->setTextColor(engine::Color4B(1, 2, 3, 4));
    EXPECT_EQ(text->getVirtualRenderer()->getTextColor(), engine::Color4B(1, 2, 3, 4));
    scene_->addChild(text);
    testsupport::step();
    // The text must be drawn exactly once, by the inner label. An entry for the widget itself
    // would mean the string is drawn twice or by the wrong node.
    int labels = 0;
    for (const auto& e : engine::Director::shared().getRenderer().frameLog()) {
        if (e.node == text) ADD_FAILURE() << "the widget itself drew " << e.kind;
        if (e.node == text->getVirtualRenderer() && e.kind == "label" && e.text == "a much longer text")
            ++labels;
    }
    EXPECT_EQ(labels, 1);
}

TEST_F(WidgetTest, SearchByNameIsDepthFirstAndRecordsMisses) {
    // panel
    //   first (layout)            <- depth first finds this "x"
    //     x (button)
    //   x (text)
    Layout* first = Layout::create();
    first->setName("first");
    panel_->addChild(first);
    Button* deep = Button::create();
    deep->setName("x");
    first->addChild(deep);
    auto* shallow = engine::ui::Text::create("t", "", 20);
    shallow->setName("x");
    panel_->addChild(shallow);
    engine::Node* plain = engine::Node::create();
    plain->setName("plain");
    panel_->addChild(plain);

    // A search level by level would return the text, which is a direct child of the panel. The
    // button one level deeper wins because the whole branch under "first" is searched before its
    // later siblings.
    EXPECT_EQ(engine::ui::findWidgetByName(panel_, "x"), deep);
    EXPECT_EQ(engine::ui::findWidgetByName(scene_, "panel"), panel_);
    EXPECT_EQ(engine::ui::findNodeByName(panel_, "plain"), plain);
    // "plain" exists but is a bare node, so the widget search passes over it while the node search
    // above finds it. An optional lookup that fails leaves no record.
    EXPECT_EQ(engine::ui::findWidgetByName(panel_, "plain", engine::ui::Lookup::Optional), nullptr);
    EXPECT_FALSE(engine::LayoutRecord::wasMissing("plain"));
    EXPECT_EQ(engine::ui::findWidgetByName(panel_, "absent"), nullptr);
    // An exact count of one also shows that neither the successful searches nor the optional miss
    // were recorded. It is an ASSERT because the next line reads the first element.
    ASSERT_EQ(engine::LayoutRecord::missingNames().size(), 1u);
    EXPECT_EQ(engine::LayoutRecord::missingNames()[0].name, "absent");
    shallow->setTag(7);
    EXPECT_EQ(engine::ui::findWidgetByTag(scene_, 7), shallow);
}

}  // namespace
