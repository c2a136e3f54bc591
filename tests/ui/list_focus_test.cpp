// The list focus states: a horizontal and a vertical list follow the focus towards the screen's
// centre within their scroll range, reward strips page with left and right, and lists or
// strips with nothing to scroll stay where they are.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/ui/ScrollView.h"
#include "tests/ui/FocusTest.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "ui/focus/keyControl_MenuVIP.h"
#include "ui/focus/keyControl_MenuWipeOutResult.h"
#include "ui/focus/keyControl_ScrollView.h"
#include "ui/focus/keyControl_SigninReward.h"

namespace {

using engine::KeyCode;
using engine::Size;
using engine::Vec2;
using engine::ui::ScrollView;
using focustest::StateScreen;

class ListFocusTest : public focustest::FocusTest {
protected:
    // 20 cards 150 apart in a list 1364 wide whose content is 3000 wide, at y 300.
    StateScreen<keyControl_ScrollView>* cardStrip() {
        auto* s = makeScreen<StateScreen<keyControl_ScrollView>>("cards");
        ScrollView* list = s->addScrollView("list", Vec2(0, 300), Size(1364, 200), Size(3000, 200));
        list->setInnerContainerPosition(Vec2());
        for (int i = 0; i < 20; ++i)
            s->add("card" + std::to_string(i), Vec2(50 + 150.0f * i, 50), list->getInnerContainer());
        s->state.scrollView = list;
        s->install();
        return show(s);
    }

    // 20 rows 100 apart in a list as tall as the screen whose content is 2000 tall, at the top.
    template <class State>
    StateScreen<State>* rowList() {
        auto* s = makeScreen<StateScreen<State>>("rows");
        ScrollView* list = s->addScrollView("list", Vec2(), Size(1364, 768), Size(1364, 2000));
        list->setInnerContainerPosition(Vec2(0, 768 - 2000));
        for (int i = 0; i < 20; ++i) {
            engine::Node* row =
                s->addPanel("row" + std::to_string(i), Vec2(0, 1900 - 100.0f * i), list->getInnerContainer());
            s->add("btn" + std::to_string(i), Vec2(100, 0), row);
        }
        s->state.scrollView = list;
        s->install();
        return show(s);
    }

    // A key, then one more frame: the list jumped in the key's frame, the pointer follows in
    // the next.
    static void pressAndSettle(KeyCode key) {
        press(key);
        testsupport::step();
    }
};

TEST_F(ListFocusTest, HorizontalListKeepsTheFocusAt582WithinItsRange) {
    auto* s = cardStrip();
    ScrollView* list = s->state.scrollView;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) pressAndSettle(KeyCode::RightArrow);
        ASSERT_EQ(s->state.getCurName(), "card" + std::to_string(i));
        // The list's left end while the card is left of the line, then the line, then the
        // list's right end (inner x -1636) while the last cards come in. The pointer sits on
        // each 80-point card's right edge, 130 + 150 i into the list.
        const float innerX = i < 4 ? 0.0f : i <= 13 ? 452.0f - 150.0f * i : -1636.0f;
        const float pointerX = i < 4 ? 130.0f + 150.0f * i : i <= 13 ? 582.0f : 150.0f * i - 1506.0f;
        EXPECT_NEAR(list->getInnerContainerPosition().x, innerX, 0.01f);
        EXPECT_NEAR(s->getPointer()->getPosition().x, pointerX, 0.01f);
    }
    for (int i = 0; i < 19; ++i) pressAndSettle(KeyCode::LeftArrow);
    EXPECT_EQ(s->state.getCurName(), "card0");
    EXPECT_NEAR(list->getInnerContainerPosition().x, 0.0f, 0.01f);
}

TEST_F(ListFocusTest, VerticalListKeepsTheFocusAt384WithinItsRange) {
    auto* s = rowList<keyControl_MenuSigninReward>();
    ScrollView* list = s->state.scrollView;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) pressAndSettle(KeyCode::DownArrow);
        ASSERT_EQ(s->state.getCurName(), "btn" + std::to_string(i));
        const float innerY = i < 3 ? -1232.0f : i <= 15 ? 100.0f * i - 1516.0f : 0.0f;
        const float pointerY = i < 3 ? 668.0f - 100.0f * i : i <= 15 ? 384.0f : 1900.0f - 100.0f * i;
        EXPECT_NEAR(list->getInnerContainerPosition().y, innerY, 0.01f);
        EXPECT_NEAR(s->getPointer()->getPosition().y, pointerY, 0.01f);
    }
}

TEST_F(ListFocusTest, NothingToScrollLeavesTheListWhereItIs) {
    auto* cards = makeScreen<StateScreen<keyControl_ScrollView>>("cards");
    ScrollView* strip = cards->addScrollView("list", Vec2(0, 300), Size(1364, 200), Size(1364, 200));
    strip->setInnerContainerPosition(Vec2(-5, 0));
    cards->add("a", Vec2(900, 50), strip->getInnerContainer());
    cards->state.scrollView = strip;
    cards->install();
    show(cards);
    testsupport::step();
    EXPECT_EQ(strip->getInnerContainerPosition(), Vec2(-5, 0));

    auto* rows = makeScreen<StateScreen<keyControl_MenuSigninReward>>("rows");
    ScrollView* list = rows->addScrollView("list", Vec2(), Size(1364, 768), Size(1364, 768));
    list->setInnerContainerPosition(Vec2(0, 7));
    rows->add("a", Vec2(100, 50), list->getInnerContainer());
    rows->state.scrollView = list;
    rows->install();
    show(rows);
    testsupport::step();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 7));

    // No list bound: the grid state.
    rows->state.scrollView = nullptr;
    pressAndSettle(KeyCode::DownArrow);
    EXPECT_EQ(rows->state.getCurName(), "a");
}

class StripPagingTest : public ListFocusTest {
protected:
    // A VIP-style screen: "btnGetBonus" holds a reward strip 400 wide with content 1000 wide;
    // "below" lies under it, "beside" right of that.
    StateScreen<keyControl_MenuVIP>* vipScreen(bool registerStrip = true) {
        auto* s = makeScreen<StateScreen<keyControl_MenuVIP>>("vip");
        focustest::RecordingButton* bonus = s->add("btnGetBonus", Vec2(100, 400));
        strip = s->addScrollView("strip", Vec2(0, -120), Size(400, 100), Size(1000, 100), bonus);
        strip->setDirection(ScrollView::Direction::Horizontal);
        strip->setInnerContainerPosition(Vec2());
        s->add("below", Vec2(100, 100));
        s->add("beside", Vec2(500, 100));
        if (registerStrip) s->state.pagePercents[strip] = 0.0f;
        s->install();
        return show(s);
    }

    ScrollView* strip = nullptr;
};

TEST_F(StripPagingTest, VipStripPagesWithinItsEndsAndRemembersItsPage) {
    auto* s = vipScreen();
    // 100 × 400 / 1000 = 40 % a page; inner x = -(percent / 100) × 600.
    struct Step {
        KeyCode key;
        float percent;
    };
    const Step steps[] = {
        {KeyCode::RightArrow, 40}, {KeyCode::DpadRight, 80},  {KeyCode::RightArrow, 100},
        {KeyCode::LeftArrow, 60},  {KeyCode::LeftArrow, 20},  {KeyCode::DpadLeft, 0},
        {KeyCode::LeftArrow, 0},   {KeyCode::RightArrow, 40},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_FLOAT_EQ(s->state.pagePercents[strip], step.percent);
        EXPECT_NEAR(strip->getInnerContainerPosition().x, -6.0f * step.percent, 0.01f);
        EXPECT_EQ(s->state.getCurName(), "btnGetBonus");
    }
    press(KeyCode::DownArrow);
    EXPECT_EQ(s->state.getCurName(), "below");
    press(KeyCode::RightArrow);
    EXPECT_EQ(s->state.getCurName(), "beside") << "elsewhere the grid move";
    press(KeyCode::LeftArrow);
    press(KeyCode::UpArrow);
    press(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(s->state.pagePercents[strip], 80.0f) << "the page survives the focus going away";
}

TEST_F(StripPagingTest, UnregisteredOrEmptyStripsDoNotMove) {
    auto* s = vipScreen(false);
    EXPECT_EQ(s->state.right(), 0) << "handled";
    EXPECT_EQ(strip->getInnerContainerPosition(), Vec2());
    EXPECT_TRUE(s->state.pagePercents.empty());
    EXPECT_EQ(s->state.getCurName(), "btnGetBonus");

    // A strip with no width at all pages nothing.
    strip->setContentSize(Size(0, 100));
    strip->setInnerContainerSize(Size(0, 100));
    s->state.pagePercents[strip] = 0.0f;
    EXPECT_EQ(s->state.right(), 0);
    EXPECT_EQ(s->state.pagePercents[strip], 0.0f);

    // A bonus control without a strip pages nothing.
    strip->removeFromParent();
    EXPECT_EQ(s->state.left(), 0);
}

// The row states page the "bonusList" strip beside the focused control and never move the
// focus sideways; up and down move between rows. Rows 100 apart, each with its button and a
// strip 300 wide whose content is 600 wide (50 % a page).
template <class State>
void checkRowPaging(StateScreen<State>* s) {
    std::vector<ScrollView*> strips;
    ScrollView* list = s->addScrollView("list", Vec2(), Size(1364, 768), Size(1364, 768));
    list->setInnerContainerPosition(Vec2());
    for (int i = 0; i < 3; ++i) {
        engine::Node* row =
            s->addPanel("row" + std::to_string(i), Vec2(0, 600 - 100.0f * i), list->getInnerContainer());
        s->add("btn" + std::to_string(i), Vec2(100, 0), row);
        strips.push_back(s->addScrollView("bonusList", Vec2(300, 0), Size(300, 80), Size(600, 80), row));
        strips.back()->setInnerContainerPosition(Vec2());
    }
    s->state.scrollView = list;
    s->install();
    s->state.pagePercents[strips[0]] = 0.0f;

    EXPECT_EQ(s->state.right(), 0);
    EXPECT_FLOAT_EQ(s->state.pagePercents[strips[0]], 50.0f);
    EXPECT_EQ(s->state.right(), 0);
    EXPECT_EQ(s->state.right(), 0);
    EXPECT_FLOAT_EQ(s->state.pagePercents[strips[0]], 100.0f);
    EXPECT_NEAR(strips[0]->getInnerContainerPosition().x, -300.0f, 0.01f);
    EXPECT_EQ(s->state.getCurName(), "btn0");

    EXPECT_EQ(s->state.down(), 0);
    EXPECT_EQ(s->state.getCurName(), "btn1");
    EXPECT_EQ(s->state.left(), 0) << "a strip the screen did not register";
    EXPECT_EQ(strips[1]->getInnerContainerPosition(), Vec2());
    EXPECT_EQ(s->state.getCurName(), "btn1");
    EXPECT_EQ(s->state.pagePercents.size(), 1u);
}

TEST_F(StripPagingTest, RowStatesPageTheFocusedRowsStrip) {
    {
        SCOPED_TRACE("keyControl_SigninReward");
        checkRowPaging(show(makeScreen<StateScreen<keyControl_SigninReward>>("signin")));
    }
    {
        SCOPED_TRACE("keyControl_MenuWipeOutResult");
        checkRowPaging(show(makeScreen<StateScreen<keyControl_MenuWipeOutResult>>("sweep")));
    }
}

}  // namespace
