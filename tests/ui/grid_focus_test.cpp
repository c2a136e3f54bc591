// The grid focus states: the move table by on-screen position (thresholds, the right move's
// band, ties, hidden candidates, controls scrolled off screen), the formation variant's band,
// the per-frame update, the press, and the helpers screens call before removing a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/InputMethod.h"
#include "platform/engine/ui/TextField.h"
#include "tests/ui/FocusTest.h"
#include "ui/focus/keyControl_gezi.h"
#include "ui/focus/keyControl_gezi_MenuFormation.h"

namespace {

using engine::KeyCode;
using engine::Vec2;
using focustest::Log;
using focustest::StateScreen;

enum class Dir { Left, Right, Up, Down };

// A control to place on the screen. With inHiddenPanel set, the control itself remains visible and
// only its parent is hidden, which tests that the search looks at the parents too.
struct Control {
    const char* name;
    Vec2 origin;
    bool inHiddenPanel = false;
};

// One move and its outcome. A result of 0 means that the state handled the key, 1 that the key
// goes on to the key manager. When nothing is found, expected is the name of the control that had
// the focus at the start.
struct MoveCase {
    const char* what;
    std::vector<Control> controls;  // registered in this order; the first is focused
    Dir dir;
    const char* expected;
    int result;
};

// Turns a table's direction into the matching call, for any state that has these four methods.
template <class State>
int move(State& state, Dir dir) {
    switch (dir) {
        case Dir::Left:
            return state.left();
        case Dir::Right:
            return state.right();
        case Dir::Up:
            return state.up();
        case Dir::Down:
            return state.down();
    }
    // No table expects -1, so a direction outside the four would fail its case.
    return -1;
}

class GridFocusTest : public focustest::FocusTest {
protected:
    // Builds and shows a new screen for the given controls. They are registered in the order of
    // the vector, which decides the first focus and ties in distance, and install comes after all
    // of them.
    template <class State>
    StateScreen<State>* layout(const std::vector<Control>& controls) {
        auto* s = makeScreen<StateScreen<State>>("S");
        engine::Node* closed = s->addPanel("closed", Vec2());
        closed->setVisible(false);
        for (const Control& c : controls) s->add(c.name, c.origin, c.inHiddenPanel ? closed : nullptr);
        s->install();
        return show(s);
    }

    template <class State>
    void runMoves(const std::vector<MoveCase>& cases) {
        for (const MoveCase& c : cases) {
            SCOPED_TRACE(c.what);
            StateScreen<State>* s = layout<State>(c.controls);
            // Each case describes a move away from its first control, so the case means nothing
            // unless the focus starts there.
            ASSERT_EQ(s->state.getCurName(), c.controls.front().name);
            EXPECT_EQ(move(s->state, c.dir), c.result);
            EXPECT_EQ(s->state.getCurName(), c.expected);
        }
    }
};

// A candidate must lie more than 20 units away in the direction of the move, and the nearest by
// straight distance wins. In the tie cases B is 100 to the left of A and C is 80 left and 60 up,
// also 100, so the one registered first is taken.
TEST_F(GridFocusTest, MoveTable) {
    // Shared start of many cases. From here Q at (400, 700) is about 671 away and R at (1000, 100)
    // is 900 away, so up picks Q. Right picks R, because Q is 600 higher and only 500 is allowed.
    const Vec2 f(100, 100);
    // In the off-screen cases the move repeats in the same direction while the control reached is
    // outside the screen. Up from A, B is nearest at about 722 against 750 for C, but its x of
    // 1320 is outside, so the search goes on from B to C. Going down, B and C are both outside and
    // nothing follows, so the focus ends on C.
    runMoves<keyControl_gezi>({
        {"right keeps within 500 vertically",
         {{"P", f}, {"Q", Vec2(400, 700)}, {"R", Vec2(1000, 100)}},
         Dir::Right,
         "R",
         0},
        {"up has no band", {{"P", f}, {"Q", Vec2(400, 700)}, {"R", Vec2(1000, 100)}}, Dir::Up, "Q", 0},
        {"left has no band", {{"R", Vec2(1000, 100)}, {"Q", Vec2(400, 700)}, {"P", f}}, Dir::Left, "Q", 0},
        {"right band end included", {{"A", f}, {"B", Vec2(300, 600)}}, Dir::Right, "B", 0},
        {"right band end passed", {{"A", f}, {"B", Vec2(300, 600.5f)}}, Dir::Right, "A", 1},
        {"right band below", {{"A", Vec2(100, 700)}, {"B", Vec2(300, 199.5f)}}, Dir::Right, "A", 1},
        {"right band end below", {{"A", Vec2(100, 700)}, {"B", Vec2(300, 200)}}, Dir::Right, "B", 0},
        {"20 units is not a move", {{"A", f}, {"B", Vec2(80, 100)}}, Dir::Left, "A", 1},
        {"20.5 units is", {{"A", f}, {"B", Vec2(79.5f, 100)}}, Dir::Left, "B", 0},
        {"up threshold", {{"A", f}, {"B", Vec2(100, 120)}}, Dir::Up, "A", 1},
        {"down threshold passed", {{"A", f}, {"B", Vec2(100, 79.5f)}}, Dir::Down, "B", 0},
        {"nearest wins", {{"A", f}, {"far", Vec2(100, 500)}, {"near", Vec2(300, 300)}}, Dir::Up, "near", 0},
        {"tie: registered first",
         {{"A", Vec2(500, 400)}, {"B", Vec2(400, 400)}, {"C", Vec2(420, 460)}},
         Dir::Left,
         "B",
         0},
        {"tie reversed",
         {{"A", Vec2(500, 400)}, {"C", Vec2(420, 460)}, {"B", Vec2(400, 400)}},
         Dir::Left,
         "C",
         0},
        {"hidden parent is never a target", {{"A", f}, {"B", Vec2(400, 100), true}}, Dir::Right, "A", 1},
        {"hidden parent passed over",
         {{"A", f}, {"B", Vec2(400, 100), true}, {"C", Vec2(800, 100)}},
         Dir::Right,
         "C",
         0},
        {"a million units away is no target", {{"A", f}, {"B", Vec2(100, 1000100)}}, Dir::Up, "A", 1},
        {"off screen: moves on until inside",
         {{"A", Vec2(600, 100)}, {"B", Vec2(1320, 150)}, {"C", Vec2(600, 850)}},
         Dir::Up,
         "C",
         0},
        {"off screen: stays where it got to",
         {{"A", Vec2(600, 400)}, {"B", Vec2(600, -80)}, {"C", Vec2(600, -200)}},
         Dir::Down,
         "C",
         0},
    });
}

// A sideways move first looks for controls within 100 units of the current height, an up or down
// move within 100 units of the current x. A farther control in that band beats a nearer one
// outside it: row at 600 to the right wins over near at a distance of 250.
TEST_F(GridFocusTest, FormationLooksWithinItsBandFirst) {
    // If the band is empty, the ordinary grid move runs and the result is 1 even though the focus
    // has moved. With col at x 200.5 the offset is 100.5, just outside, so near is taken. A result
    // of 1 therefore does not mean that the focus stayed.
    runMoves<keyControl_gezi_MenuFormation>({
        {"same row, farther",
         {{"A", Vec2(100, 100)}, {"row", Vec2(700, 130)}, {"near", Vec2(250, 300)}},
         Dir::Right,
         "row",
         0},
        {"band end included",
         {{"A", Vec2(100, 100)}, {"row", Vec2(700, 200)}, {"near", Vec2(250, 300)}},
         Dir::Right,
         "row",
         0},
        {"same column",
         {{"A", Vec2(100, 100)}, {"col", Vec2(180, 600)}, {"near", Vec2(300, 200)}},
         Dir::Up,
         "col",
         0},
        {"column band end included",
         {{"A", Vec2(100, 100)}, {"col", Vec2(200, 600)}, {"near", Vec2(300, 200)}},
         Dir::Up,
         "col",
         0},
        {"column band passed: the grid move, not handled",
         {{"A", Vec2(100, 100)}, {"col", Vec2(200.5f, 600)}, {"near", Vec2(300, 200)}},
         Dir::Up,
         "near",
         1},
        {"nothing anywhere", {{"A", Vec2(100, 100)}, {"B", Vec2(300, 100)}}, Dir::Left, "A", 1},
        {"hidden in band skipped",
         {{"A", Vec2(100, 100)}, {"B", Vec2(300, 100), true}, {"C", Vec2(300, 400)}},
         Dir::Right,
         "C",
         1},
    });
}

// A screen that registered only into the state: a move without a target goes on to the key
// manager, which has nothing of its own to move.
TEST_F(GridFocusTest, KeysThroughTheKeyManager) {
    auto* s = layout<keyControl_gezi>({{"A", Vec2(100, 100)}, {"B", Vec2(400, 100)}});
    press(KeyCode::DpadRight);
    EXPECT_EQ(s->state.getCurName(), "B");
    EXPECT_EQ(s->getPointer()->getPosition(), Vec2(480, 100));
    // Nothing lies to the right of B, so the state passes the key on and the focus stays. The
    // arrow key and the direction pad key lead to the same move.
    press(KeyCode::RightArrow);
    EXPECT_EQ(s->state.getCurName(), "B");
    press(KeyCode::Back);
    EXPECT_EQ(take(), Log{"back"}) << "back reaches the screen's back handler";
    press(KeyCode::Menu);
    EXPECT_TRUE(take().empty());
}

TEST_F(GridFocusTest, HiddenFocusParksThePointerAndMovesOnOneEntryPerFrame) {
    auto* s = layout<keyControl_gezi>({{"A", Vec2(100, 100)}, {"B", Vec2(400, 100)}, {"C", Vec2(700, 100)}});
    s->getChildByName("A")->setVisible(false);
    s->getChildByName("B")->setVisible(false);
    // One frame does two things for a hidden focus: it parks the pointer far outside the screen
    // and moves the focus to the next entry, without checking whether that entry is visible. B is
    // hidden too, so reaching C takes a second frame, and the third places the pointer at 700 +
    // 80.
    testsupport::step();
    EXPECT_EQ(s->getPointer()->getPosition(), Vec2(-1000, -1000));
    EXPECT_EQ(s->state.getCurName(), "B");
    testsupport::step();
    EXPECT_EQ(s->state.getCurName(), "C");
    testsupport::step();
    EXPECT_EQ(s->getPointer()->getPosition(), Vec2(780, 100));

    s->getChildByName("C")->setVisible(false);
    // Two frames, to show that the focus neither leaves the last entry nor wraps round to the
    // first.
    testsupport::step();
    testsupport::step();
    EXPECT_EQ(s->state.getCurName(), "C") << "the last entry keeps the focus";
}

TEST_F(GridFocusTest, FormationMovesOnWhileThePointerIsOffScreen) {
    // The pointer stands 80 to the right of a control's x, so for the first control it would be at
    // 1270 + 80 = 1350. The focus has already moved on when layout returns, and the extra frame
    // below shows that it then rests.
    auto* s = layout<keyControl_gezi_MenuFormation>(
        {{"off", Vec2(1270, 100)}, {"next", Vec2(400, 100)}, {"last", Vec2(700, 100)}});
    EXPECT_EQ(s->state.getCurName(), "next") << "the pointer at x 1350 was outside";
    testsupport::step();
    EXPECT_EQ(s->state.getCurName(), "next");
    EXPECT_EQ(s->getPointer()->getPosition(), Vec2(480, 100));
}

TEST_F(GridFocusTest, PressDeliversOneTouchEndedUnlessSwallowedOrHidden) {
    focustest::LoadingOverlay* overlay = registerOverlay();
    auto* s = layout<keyControl_gezi>({{"A", Vec2(100, 100)}});
    // Empties the log of what was recorded while the screen was being set up, so that the next
    // take holds the press alone.
    take();
    press(KeyCode::Enter);
    EXPECT_EQ(take(),
              (Log{"A.highlight on", "A.phase ended", "A.highlight off", "A.event Ended", "A.click"}));

    // While the overlay is loading, the press is dropped but still reported as handled, so the key
    // is not passed on to anyone else.
    overlay->loading = true;
    EXPECT_EQ(s->state.DoEnterCurButton(), 0) << "swallowed, and handled";
    EXPECT_TRUE(take().empty());
    overlay->loading = false;

    s->getChildByName("A")->setVisible(false);
    EXPECT_EQ(s->state.keyEnterClicked(), 0);
    EXPECT_TRUE(take().empty()) << "a hidden control is not pressed";
}

// The forms without a count move the focus and return 1 if it moved. The forms with a count only
// ask whether at least n entries lie after (true) or before (false) the focus, and leave the focus
// where it is.
TEST_F(GridFocusTest, RowRemovalHelpers) {
    struct Case {
        const char* what;
        int entries;
        int focus;
        const char* hidden;
        int call;  // 0: (), 1: (true), 2: (false), 3: (true, n), 4: (false, n)
        int n;
        int result;
        const char* after;
    };
    // Without arguments the focus goes to the next entry, or to the previous one from the last,
    // and a single entry gives 0. With three entries and the focus on r2 two lie before it, so
    // asking for three gives 0. With four entries and the focus on r3 it gives 1.
    const Case cases[] = {
        {"last goes back", 3, 2, nullptr, 0, 0, 1, "r1"},
        {"middle goes on", 3, 1, nullptr, 0, 0, 1, "r2"},
        {"one entry", 1, 0, nullptr, 0, 0, 0, "r0"},
        {"forward from last", 3, 2, nullptr, 1, 0, 0, "r2"},
        {"forward onto hidden", 3, 0, "r1", 1, 0, 0, "r0"},
        {"forward", 3, 0, nullptr, 1, 0, 1, "r1"},
        {"backward from first", 3, 0, nullptr, 2, 0, 0, "r0"},
        {"backward", 3, 2, nullptr, 2, 0, 1, "r1"},
        {"two before, three asked", 3, 2, nullptr, 4, 3, 0, "r2"},
        {"three before, three asked", 4, 3, nullptr, 4, 3, 1, "r3"},
        {"two after, two asked", 3, 0, nullptr, 3, 2, 1, "r0"},
        {"none after, zero asked", 3, 2, nullptr, 3, 0, 1, "r2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Control> rows;
        static const char* const kNames[] = {"r0", "r1", "r2", "r3"};
        // Rows run downwards 100 apart: r0 at y 700, r1 at 600, and so on.
        for (int i = 0; i < c.entries; ++i) rows.push_back({kNames[i], Vec2(100, 700 - 100.0f * i)});
        auto* s = layout<keyControl_gezi>(rows);
        s->state.setkeybyname(kNames[c.focus]);
        // Hidden only after the focus is set, and no frame runs before the call, so the per-frame
        // update cannot move the focus in between.
        if (c.hidden) s->getChildByName(c.hidden)->setVisible(false);
        // No case expects -1, so a call number without a branch below would fail.
        int result = -1;
        switch (c.call) {
            case 0:
                result = s->state.setnextorlastbtn();
                break;
            case 1:
                result = s->state.setnextorlastbtn(true);
                break;
            case 2:
                result = s->state.setnextorlastbtn(false);
                break;
            case 3:
                result = s->state.setnextorlastbtn(true, c.n);
                break;
            case 4:
                result = s->state.setnextorlastbtn(false, c.n);
                break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(s->state.getCurName(), c.after);
    }
}

TEST_F(GridFocusTest, RegistrationRefusalsAndAFocusRemovedWithoutMovingIt) {
    auto* s = layout<keyControl_gezi>({{"A", Vec2(100, 100)}, {"B", Vec2(400, 100)}});
    auto* field = engine::ui::TextField::create();
    auto* second = engine::ui::TextField::create();
    s->addChild(field);
    // A null field is refused before the key counter is touched, unlike the refusals further down.
    EXPECT_EQ(s->state.registerTextField("none", nullptr, Vec2()), 0);
    const int fieldKey = s->state.registerTextField("field", field, Vec2());
    EXPECT_NE(fieldKey, 0);
    EXPECT_EQ(s->state.registerTextField("second", second, Vec2()), 0) << "one text field per state";
    EXPECT_EQ(s->state.registersimplebutton(
                  "again", dynamic_cast<engine::ui::Button*>(s->getChildByName("A")), Vec2()),
              0);
    const int after = s->state.registersimplebutton("C", s->addButton("C", Vec2(700, 100)), Vec2(100, 0));
    // The refused second field took fieldKey + 1 and the button registered twice took fieldKey +
    // 2, so C gets fieldKey + 3. Keys can therefore have gaps.
    EXPECT_EQ(after, fieldKey + 3) << "both refusals of non-null controls used the counter";

    // The screen removes the focused row without moving the focus first.
    EXPECT_EQ(s->state.unregisterTapButtonByName("A"), 1);
    EXPECT_EQ(s->state.unregisterTapButtonByName("A"), 0);
    // Removing the focused entry does not choose a new one, so until the next frame or arrow key
    // there is no current button.
    EXPECT_EQ(s->state.getCurButton(), nullptr);
    testsupport::step();
    EXPECT_EQ(s->state.getCurName(), "B") << "the next frame focuses the first entry";
    EXPECT_EQ(s->state.unregisterTapButton(s->getChildByName("B")), 1);
    // A and B are gone, so the first entry left is the text field. The key is used up by taking
    // the focus there and does not go on to C.
    EXPECT_EQ(s->state.right(), 0) << "an arrow key focuses the first entry";
    EXPECT_EQ(s->state.getCurName(), "field");
}

TEST_F(GridFocusTest, CentreKeyOnATextFieldOpensTheKeyboard) {
    // The screen starts without any entries. The field is added and registered by hand, and
    // install is called again afterwards so that it takes effect.
    auto* s = layout<keyControl_gezi>({});
    auto* field = engine::ui::TextField::create();
    field->setName("search");
    field->setAnchorPoint(Vec2());
    field->setContentSize(engine::Size(200, 40));
    field->setPosition(Vec2(100, 100));
    s->addChild(field);
    s->state.registerTextField("search", field, Vec2(100, 0));
    s->install();
    // On a text field the centre key attaches the keyboard input to that field, where on a button
    // it would deliver a touch.
    press(KeyCode::DpadCenter);
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_EQ(engine::InputMethod::shared().attached(), field);
}

}  // namespace
