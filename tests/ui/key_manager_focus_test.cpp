// The key manager of every screen: the key-code table, registration order, the default moves,
// the finger pointer's placement, the simulated press, the overlay's swallow test and the
// hook convention with an installed focus state.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/KeyMgr.h"
#include "platform/engine/Director.h"
#include "platform/engine/TransitionScene.h"
#include "tests/ui/FocusTest.h"
#include "ui/focus/CBaseKeyState.h"
#include "ui/focus/keyControl_gezi.h"

namespace {

using engine::KeyCode;
using engine::Vec2;
using focustest::FocusScreen;
using focustest::Log;
using focustest::RecordingButton;

// Writes "<screen>.<hook>" for each of the key manager's own hooks instead of acting.
class HookScreen : public FocusScreen {
public:
    using FocusScreen::FocusScreen;
    void left() override { write("left"); }
    void right() override { write("right"); }
    void up() override { write("up"); }
    void down() override { write("down"); }
    void keyEnterClicked() override { write("enter"); }
    void keyBackClicked() override { write("back"); }
    void keyFunctionClicked() override { write("function"); }

    // Null until a test points it at a Log, and write() drops its line while it is null, so a test
    // that forgets this sees no hooks at all.
    Log* hooks = nullptr;

private:
    // The screen's name goes in front of the hook so that several screens can share one Log and a
    // test can still tell which of them heard the key.
    void write(const std::string& hook) {
        if (hooks) hooks->push_back(getName() + "." + hook);
    }
};

// A state that writes each hook it is asked and answers every one the same way.
class AnsweringState : public CBaseKeyState {
public:
    // The log is kept as a raw pointer and used without a null check in say(), so it must not be
    // null and must outlive the state.
    AnsweringState(Log* log, int answer) : log_(log), answer_(answer) {}
    int updata(float) override { return say("updata"); }
    int left() override { return say("left"); }
    int right() override { return say("right"); }
    int up() override { return say("up"); }
    int down() override { return say("down"); }
    int keyBackClicked() override { return say("keyBackClicked"); }
    int keyEnterClicked() override { return say("keyEnterClicked"); }
    int keyFunctionClicked() override { return say("keyFunctionClicked"); }
    int enter() override { return say("enter"); }
    int DoEnterCurButton() override { return say("DoEnterCurButton"); }

private:
    // Gives the fixed answer back for whichever hook was called. The updata hook answers too but
    // is not logged, so the expected logs hold key hooks only and do not depend on how many
    // updates ran.
    int say(const std::string& hook) {
        if (hook != "updata") log_->push_back("state." + hook);
        return answer_;
    }
    Log* log_;
    int answer_;
};

// Shared helpers for the tests below. Lines written by the screens and buttons collect in the
// inherited log, and take() hands them over and leaves it empty, so a bare take() serves to drop
// lines a test does not care about.
class KeyManagerTest : public focustest::FocusTest {
protected:
    // A screen with buttons A, B, C in a row, registered in that order and focused on A.
    FocusScreen* rowOfThree() {
        FocusScreen* s = makeScreen("S");
        for (const char* name : {"A", "B", "C"}) {
            // The letter sets the column: A, B and C give 0, 1 and 2, so the buttons stand at x
            // 100, 400 and 700.
            s->registerButton(s->addButton(name, Vec2(100.0f + 300.0f * (name[0] - 'A'), 100)));
        }
        s->initex(s);
        return show(s);
    }

    // The cast gives null when no child has the name or the child is not a RecordingButton. The
    // callers use the result unchecked, so pass only names that were added to the screen.
    static RecordingButton* button(FocusScreen* s, const std::string& name) {
        return dynamic_cast<RecordingButton*>(s->getChildByName(name));
    }

    // The log of one press of the named button.
    static Log pressOf(const std::string& name) {
        // The order is part of what is tested: the highlight goes on before the touch-ended phase
        // and off again before the event and the click are reported.
        return {name + ".highlight on", name + ".phase ended", name + ".highlight off", name + ".event Ended",
                name + ".click"};
    }
};

TEST_F(KeyManagerTest, KeyCodeTableWithAliasesAndIgnoredCodes) {
    struct Case {
        // A plain number and not a KeyCode, so the table can also hold codes that sit between or
        // just past the mapped ones, such as 25 and 30 around the arrows 26 to 29.
        int code;
        const char* hook;  // null: ignored
    };
    const Case cases[] = {
        {6, "back"},    {7, "back"},    {18, "function"}, {26, "left"},  {27, "right"}, {28, "up"},
        {29, "down"},   {159, "left"},  {160, "right"},   {161, "up"},   {162, "down"}, {163, "enter"},
        {164, "enter"}, {0, nullptr},   {4, nullptr},     {19, nullptr}, {25, nullptr}, {30, nullptr},
        {66, nullptr},  {158, nullptr}, {165, nullptr},
    };
    Log hooks;
    HookScreen* s = makeScreen<HookScreen>("S");
    s->hooks = &hooks;
    show(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        press(static_cast<KeyCode>(c.code));
        // An ignored code must leave the log empty and a mapped one must write exactly one line,
        // so a key that ran two hooks would fail here as well.
        EXPECT_EQ(hooks, c.hook ? Log{std::string("S.") + c.hook} : Log{});
        hooks.clear();
    }
    // Sends the press half of a key alone. Enter does act when sent through press(), so an empty
    // log here is due to the kind of event and not to the key.
    testsupport::keyPressed(KeyCode::Enter);
    EXPECT_TRUE(hooks.empty()) << "pressed keys are ignored";
}

TEST_F(KeyManagerTest, KeysReachOnlyTheRunningScreen) {
    Log hooks;
    HookScreen* a = makeScreen<HookScreen>("A");
    a->hooks = &hooks;
    show(a);
    HookScreen* b = makeScreen<HookScreen>("B");
    b->hooks = &hooks;
    // A is not closed first, so both screens exist when the key is sent. Both write to the same
    // log, and a line from A beside the one from B would fail the comparison.
    show(b);

    press(KeyCode::RightArrow);
    EXPECT_EQ(hooks, Log{"B.right"}) << "a popup on top takes the keys of the screen below";
    hooks.clear();

    HookScreen* c = makeScreen<HookScreen>("C");
    c->hooks = &hooks;
    QuorvelLib::Director::pushScene(c, engine::TransitionFade::create(0.5f, c));
    // One frame lets the pushed transition begin. The assertion after it matters, because without
    // a running transition the silence checked below would prove nothing about transitions.
    testsupport::step();
    ASSERT_TRUE(QuorvelLib::Director::isInTransition());
    press(KeyCode::RightArrow);
    press(KeyCode::Enter);
    EXPECT_TRUE(hooks.empty()) << "no screen hears keys during a transition";

    ASSERT_TRUE(testsupport::runUntil([] { return !QuorvelLib::Director::isInTransition(); }));
    // One more frame after the transition reports its end, before keys are tried on the new
    // screen.
    testsupport::step();
    press(KeyCode::RightArrow);
    EXPECT_EQ(hooks, Log{"C.right"});
}

// Keys come from a counter that goes up by one for a registration and also for a refused
// duplicate, but not for a null button. With A at key k, B gets k + 1, the second try with A uses
// up k + 2, and C gets k + 3.
TEST_F(KeyManagerTest, RegistrationKeysFollowTheCounterAndARefusedDuplicateLeavesAGap) {
    FocusScreen* s = makeScreen("S");
    RecordingButton* a = s->addButton("A", Vec2(100, 100));
    RecordingButton* b = s->addButton("B", Vec2(400, 100));
    RecordingButton* c = s->addButton("C", Vec2(700, 100));
    const int keyA = s->registerButton(a);
    EXPECT_EQ(s->registersimplebutton("none", nullptr, Vec2(100, 0)), 0);
    const int keyB = s->registerButton(b);
    EXPECT_EQ(keyB, keyA + 1) << "a null button does not use the counter";
    EXPECT_EQ(s->registerButton(a), 0) << "a button is registered once";
    const int keyC = s->registerButton(c);
    EXPECT_EQ(keyC, keyB + 2) << "the refused duplicate used a key";
    s->initex(s);
    show(s);

    EXPECT_EQ(s->focusName(), "A");
    press(KeyCode::RightArrow);
    EXPECT_EQ(s->focusName(), "B");
    // The focus is at k + 1 and the next key, k + 2, has no entry. The move does not search
    // further, so C at k + 3 is not reached with the arrows.
    press(KeyCode::RightArrow);
    EXPECT_EQ(s->focusName(), "B") << "the gap of the duplicate stops the focus before C";
}

// Registration finds a duplicate by the button, not by a walk over the entries, so the index
// must follow every way an entry leaves: a button that left may come back, once.
TEST_F(KeyManagerTest, AButtonThatLeftMayBeRegisteredAgainOnceInTheManagerAndInAState) {
    // One way for a button to leave. The function must take it out of both the screen's own
    // entries and the separate state, since the checks after it register the button again in both.
    struct Case {
        const char* label;
        std::function<void(FocusScreen*, CBaseKeyState&, RecordingButton*)> leave;
    };
    const Case cases[] = {
        {"unregistered by node",
         [](FocusScreen* s, CBaseKeyState& state, RecordingButton* b) {
             s->unregisterTapButton(b);
             // The state reports 1 when it removed the entry; the last check of the loop shows 0
             // for a button that is not there.
             EXPECT_EQ(state.unregisterTapButton(b), 1);
         }},
        {"unregistered by name",
         [](FocusScreen* s, CBaseKeyState& state, RecordingButton*) {
             s->deleteRegisterBtnByName("A");
             EXPECT_EQ(state.unregisterTapButtonByName("A"), 1);
         }},
        {"every entry dropped",
         [](FocusScreen* s, CBaseKeyState& state, RecordingButton*) {
             s->shutdown();
             state.shutdown();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FocusScreen* s = makeScreen("S");
        RecordingButton* a = s->addButton("A", Vec2(100, 100));
        RecordingButton* b = s->addButton("B", Vec2(400, 100));
        // This state is never installed on the screen. It keeps its own entries, so the button can
        // be registered in both at once without either refusing it as a duplicate.
        CBaseKeyState state;
        // Keys start at 0 in a fresh process, so the entries are counted, not the keys.
        s->registersimplebutton("A", a, Vec2(100, 0));
        s->registersimplebutton("B", b, Vec2(100, 0));
        state.registersimplebutton("A", a, Vec2(100, 0));
        ASSERT_EQ(s->getButtons().size(), 2u);
        ASSERT_EQ(state.getButtons().size(), 1u);
        c.leave(s, state, a);
        // Counted after the button left because the cases differ: taking out A leaves B, so the
        // count goes from 1 to 2, while dropping all entries makes it go from 0 to 1.
        const size_t left = s->getButtons().size();
        s->registersimplebutton("A", a, Vec2(100, 0));
        EXPECT_EQ(s->getButtons().size(), left + 1) << "the button left, so it is new again";
        s->registersimplebutton("A", a, Vec2(100, 0));
        EXPECT_EQ(s->getButtons().size(), left + 1) << "and registered once";
        // Entries are ordered by key and the counter only goes up, so the last entry is the newest
        // one. This shows that the added entry really belongs to A.
        EXPECT_EQ(s->getButtons().rbegin()->second.button, a);
        state.registersimplebutton("A", a, Vec2(100, 0));
        // The second call must be refused. B was never put in the state, so a size of 1 means A
        // alone, once.
        state.registersimplebutton("A", a, Vec2(100, 0));
        EXPECT_EQ(state.getButtons().size(), 1u);
        // Unregistering what is not there changes nothing.
        state.shutdown();
        EXPECT_EQ(state.unregisterTapButton(a), 0);
        s->shutdown();
    }
}

TEST_F(KeyManagerTest, ArrowsWalkRegistrationOrderWithoutWrapOrJumpingAHiddenEntry) {
    FocusScreen* s = rowOfThree();
    struct Step {
        KeyCode key;
        const char* focus;
    };
    // Right and down go forward, left and up go back. The walk goes from A to C, pushes twice more
    // against that end, comes back to A, pushes twice against the other end and finishes on B,
    // which the check after the loop relies on.
    const Step walk[] = {
        {KeyCode::RightArrow, "B"}, {KeyCode::DownArrow, "C"}, {KeyCode::RightArrow, "C"},
        {KeyCode::DpadRight, "C"},  {KeyCode::LeftArrow, "B"}, {KeyCode::UpArrow, "A"},
        {KeyCode::LeftArrow, "A"},  {KeyCode::DpadUp, "A"},    {KeyCode::DpadDown, "B"},
    };
    EXPECT_EQ(s->focusName(), "A");
    for (const Step& step : walk) {
        press(step.key);
        EXPECT_EQ(s->focusName(), step.focus) << "after key " << static_cast<int>(step.key);
    }

    // The focus stands on B after the walk. A limit of 11 is just over the bound, so the call must
    // return without moving it.
    s->lastButton(1, 11);
    EXPECT_EQ(s->focusName(), "B") << "a limit above 10 moves nothing";

    // Goes back to A before B is hidden, so that the move to the right itself meets a hidden
    // neighbour. C is visible beyond it and still must not be taken.
    press(KeyCode::LeftArrow);
    button(s, "B")->setVisible(false);
    press(KeyCode::RightArrow);
    EXPECT_EQ(s->focusName(), "A") << "the focus never jumps over a hidden entry";
}

TEST_F(KeyManagerTest, PointerSitsOnTheFocusOffsetAndParksWhileItsPanelIsHidden) {
    FocusScreen* s = makeScreen("S");
    engine::Node* panel = s->addPanel("panel", Vec2(200, 300));
    // A lies at (10, 20) inside a panel at (200, 300), so at (210, 320) in the world. Its 80-point
    // width cuts the offset of 100 down to 80, which gives the expected (290, 320).
    s->registerButton(s->addButton("A", Vec2(10, 20), panel));
    s->registerButton(s->addButton("B", Vec2(600, 100)));
    s->initex(s);
    show(s);

    engine::Node* pointer = s->getPointer();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getParent(), s);
    EXPECT_EQ(pointer->getLocalZOrder(), 100000);
    EXPECT_EQ(pointer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(pointer->getPosition(), Vec2(290, 320)) << "offset (100, 0) brought onto A's right edge";

    // Only the panel is hidden and A keeps its own visible flag, so the key manager has to look at
    // the parents to notice that A cannot be seen.
    panel->setVisible(false);
    // The change takes two frames. The first parks the pointer and moves the focus to B, and the
    // second brings the pointer to B's spot, 600 + 80.
    testsupport::step();
    EXPECT_EQ(pointer->getPosition(), Vec2(10000, 10000)) << "parked in the frame the panel closed";
    EXPECT_EQ(s->focusName(), "B") << "the focus moved on to the visible entry";
    testsupport::step();
    EXPECT_EQ(pointer->getPosition(), Vec2(680, 100));

    // B is the last entry, so the focus has nowhere to go and the pointer must stay parked. The
    // pointer is hidden by hand as well, to show that the manager turns it visible again even
    // then.
    button(s, "B")->setVisible(false);
    pointer->setVisible(false);
    testsupport::step();
    testsupport::step();
    EXPECT_EQ(s->focusName(), "B") << "no later entry to move on to";
    EXPECT_EQ(pointer->getPosition(), Vec2(10000, 10000));
    EXPECT_TRUE(pointer->isVisible()) << "a pointer a screen hid shows again";
}

// The pointer keeps the spot of its offset, but a finger (the lower-right quarter of its
// frame) that would reach past an edge of the 1364 x 768 screen is drawn moved back inside by
// the least movement; a pointer wholly off the screen is drawn where it is.
TEST_F(KeyManagerTest, TheFingerIsDrawnWhollyOnTheScreenWhileThePointerKeepsItsSpot) {
    struct EdgeCase {
        const char* what;
        // With a centred 60 x 60 pointer the finger covers 30 to the right of the spot and 30
        // below it. A button at (1270, 300) has its spot at x 1350, the finger would end at 1380,
        // and moving it back by 16 puts its left side at 1334.
        Vec2 button;  // the pointer's spot is 80 to its right: (100, 0) brought onto the button
        Vec2 finger;  // the lower-left corner of the 30 x 30 finger of a 60 x 60 pointer
    };
    const EdgeCase cases[] = {
        {"inside", Vec2(520, 300), Vec2(600, 270)},
        {"left edge", Vec2(-100, 300), Vec2(0, 270)},
        {"right edge", Vec2(1270, 300), Vec2(1334, 270)},
        {"bottom edge", Vec2(520, 10), Vec2(600, 0)},
        {"top edge", Vec2(520, 780), Vec2(600, 738)},
        {"lower-right corner", Vec2(1270, 5), Vec2(1334, 0)},
        {"touching the right edge", Vec2(1254, 300), Vec2(1334, 270)},
        {"wholly off the screen", Vec2(1420, 300), Vec2(1500, 270)},
    };
    for (const EdgeCase& c : cases) {
        // The pointer can be placed by the key manager or by an installed state, and both have to
        // give the same result, so each case runs once with either.
        for (bool withState : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (withState ? " (grid state)" : " (key manager)"));
            auto* s = makeScreen<focustest::StateScreen<keyControl_gezi>>("S");
            if (withState) {
                s->add("A", c.button);
                s->install();
            } else {
                s->registerButton(s->addButton("A", c.button));
                s->initex(s);
            }
            show(s);
            engine::Node* pointer = s->getPointer();
            ASSERT_NE(pointer, nullptr);
            // Fixes the size before the frames are run, since the finger rectangle is a quarter of
            // the pointer and the expected corners hold for 60 x 60 only.
            pointer->setContentSize(engine::Size(60, 60));
            // The second frame catches a correction that is added to the one before: the finger
            // must end at the same corner again.
            for (int frame = 0; frame < 2; ++frame) {
                SCOPED_TRACE(frame == 0 ? "first frame" : "no drift on the next");
                testsupport::step();
                // The node's position stays on the uncorrected spot even when the finger is drawn
                // elsewhere. Code that needs the drawn place has to ask fingerRect() and not
                // getPosition().
                EXPECT_EQ(pointer->getPosition(), c.button + Vec2(80, 0)) << "the focus's own spot";
                const engine::Rect finger = KeyMgr::fingerRect(pointer);
                EXPECT_EQ(finger.origin, c.finger);
                EXPECT_EQ(finger.size, engine::Size(30, 30));
            }
            if (withState) s->state.shutdown();
        }
    }
}

// The pointer goes to the offset a screen asked for where that lies on the control (its own
// space, edges included); an offset past the control is brought to the nearest place on it, so
// the finger's tip never lies beside its control or on a neighbour.
TEST_F(KeyManagerTest, ThePointerOffsetIsKeptOnItsControl) {
    struct OffsetCase {
        const char* what;
        engine::Size size;  // the control's, at (400, 300)
        float scale;
        // Limited to the control's size before scaling. For the 80 x 40 control at scale 0.5,
        // (100, 30) becomes (80, 30), which is (40, 15) in the world and gives (440, 315). A
        // control of size zero has nothing to limit against, so its offset is used in full.
        Vec2 offset;        // as registered
        Vec2 spot;          // where the pointer goes, in the world
    };
    const OffsetCase cases[] = {
        {"inside a larger control", engine::Size(200, 56), 1, Vec2(100, 0), Vec2(500, 300)},
        {"inside, away from the edges", engine::Size(80, 40), 1, Vec2(30, 20), Vec2(430, 320)},
        {"on the far corner", engine::Size(80, 40), 1, Vec2(80, 40), Vec2(480, 340)},
        {"past the right of a smaller control", engine::Size(80, 40), 1, Vec2(100, 0), Vec2(480, 300)},
        {"past the right and the top", engine::Size(84, 84), 1, Vec2(500, 120), Vec2(484, 384)},
        {"negative, left of the control", engine::Size(70, 100), 1, Vec2(-10, 10), Vec2(400, 310)},
        {"negative on both", engine::Size(160, 56), 1, Vec2(-20, -5), Vec2(400, 300)},
        {"in the control's own space when scaled", engine::Size(80, 40), 0.5f, Vec2(100, 30), Vec2(440, 315)},
        {"a control without an area", engine::Size(0, 0), 1, Vec2(100, 0), Vec2(500, 300)},
    };
    for (const OffsetCase& c : cases) {
        for (bool withState : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (withState ? " (grid state)" : " (key manager)"));
            auto* s = makeScreen<focustest::StateScreen<keyControl_gezi>>("S");
            RecordingButton* b = s->addButton("A", Vec2(400, 300));
            // Size and scale are set before the button is registered and shown, because the spot
            // is checked below without running another frame by hand.
            b->setContentSize(c.size);
            b->setScale(c.scale);
            if (withState) {
                s->state.registersimplebutton("A", b, c.offset);
                s->install();
            } else {
                s->registersimplebutton("A", b, c.offset);
                s->initex(s);
            }
            show(s);
            engine::Node* pointer = s->getPointer();
            ASSERT_NE(pointer, nullptr);
            EXPECT_EQ(pointer->getPosition(), c.spot);
            // One button was registered, so the first entry is the one in focus, whichever of the
            // two holds it.
            const buttonInfo& entry = (withState ? s->state.getButtons() : s->getButtons()).begin()->second;
            EXPECT_EQ(KeyMgr::pointerPlace(entry), c.spot) << "the walk expects the same spot";
            if (withState) s->state.shutdown();
        }
    }
}

TEST_F(KeyManagerTest, FocusOnARemovedEntryIsDroppedAndThePointerStays) {
    FocusScreen* s = rowOfThree();
    press(KeyCode::RightArrow);
    // Kept from before the removal, because afterwards no entry is left from which the spot could
    // be worked out.
    const Vec2 onB = s->getPointer()->getPosition();
    s->deleteRegisterBtnByName("B");
    testsupport::step();
    // The focus does not pass to A or C, although both are still registered and visible. The
    // current entry becomes null and the key 0, so callers of getCurButtonInfo() must expect null.
    EXPECT_EQ(s->getCurButtonInfo(), nullptr);
    EXPECT_EQ(s->getCurKey(), 0);
    EXPECT_EQ(s->getPointer()->getPosition(), onB);
    press(KeyCode::Enter);
    EXPECT_TRUE(take().empty()) << "nothing focused, nothing pressed";
}

TEST_F(KeyManagerTest, CentreAndEnterPressOnceWithTheHighlightFirst) {
    FocusScreen* s = rowOfThree();
    for (KeyCode key : {KeyCode::DpadCenter, KeyCode::Enter}) {
        SCOPED_TRACE(static_cast<int>(key));
        // Drops what showing the screen or the press before has written, so the comparison covers
        // a single press.
        take();
        press(key);
        EXPECT_EQ(take(), pressOf("A")) << "highlight, one touch-ended, no began or moved";
        EXPECT_FALSE(button(s, "A")->isHighlighted());
    }
}

TEST_F(KeyManagerTest, CentreKeyDoesNothingOnAHiddenOrDisabledControl) {
    struct Case {
        const char* what;
        // An index into the levels array below, whose order must match. With -1 nothing is hidden
        // and the disabled flag alone has to stop the press.
        int hiddenLevel;  // 0 the button, 1 its panel, 2 the panel's panel; -1 none
        bool disabled;
    };
    const Case cases[] = {
        {"own flag", 0, false}, {"parent", 1, false}, {"grandparent", 2, false}, {"disabled", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FocusScreen* s = makeScreen("S");
        engine::Node* outer = s->addPanel("outer", Vec2(0, 0));
        engine::Node* inner = s->addPanel("inner", Vec2(0, 0), outer);
        RecordingButton* a = s->addButton("A", Vec2(100, 100), inner);
        s->registerButton(a);
        s->initex(s);
        show(s);
        engine::Node* levels[] = {a, inner, outer};
        // Done after the screen is shown, so the control is hidden while it already has the focus.
        // It is the only entry, so the focus has no other button to press instead.
        if (c.hiddenLevel >= 0) levels[c.hiddenLevel]->setVisible(false);
        a->setEnabled(!c.disabled);
        testsupport::step();
        take();
        press(KeyCode::DpadCenter);
        EXPECT_TRUE(take().empty());
    }
}

TEST_F(KeyManagerTest, LoadingPanelSwallowsBackAndEnterButNotArrows) {
    // The fixture's overlay stands in for the loading panel. Its loading flag decides whether keys
    // are swallowed, and asked counts how often the key manager looked.
    focustest::LoadingOverlay* overlay = registerOverlay();
    FocusScreen* s = rowOfThree();
    overlay->loading = true;
    take();
    press(KeyCode::Back);
    press(KeyCode::Enter);
    press(KeyCode::DpadCenter);
    EXPECT_TRUE(take().empty());
    // One question for each of the three keys, so a key is not tested twice on its way. This is
    // checked before the arrow is sent, so the count says nothing about arrows.
    EXPECT_EQ(overlay->asked, 3);
    press(KeyCode::RightArrow);
    EXPECT_EQ(s->focusName(), "B");

    overlay->loading = false;
    press(KeyCode::Back);
    press(KeyCode::Enter);
    Log expected{"back"};
    // The press lands on B and not on A because the arrow moved the focus while the panel was
    // still loading. The swallowed keys are not made up for later: one back and one press are
    // logged.
    for (const std::string& line : pressOf("B")) expected.push_back(line);
    EXPECT_EQ(take(), expected);
}

TEST_F(KeyManagerTest, SetkeybynameTakesTheFirstVisibleEntryOfTheName) {
    FocusScreen* s = makeScreen("S");
    engine::Node* closed = s->addPanel("closed", Vec2(0, 0));
    closed->setVisible(false);
    // The offsets are zero, so the pointer stands exactly on the button's own position and its x
    // tells which of the entries has the focus.
    s->registersimplebutton("start", s->addButton("start", Vec2(100, 100)), Vec2());
    // The entries named twin belong to nodes with names of their own, so a single one can be
    // fetched and hidden. They come in the order hidden, in a closed panel, shown, shown later,
    // and the third is the one to find.
    s->registersimplebutton("twin", s->addButton("twinHidden", Vec2(200, 100)), Vec2());
    s->registersimplebutton("twin", s->addButton("twinInPanel", Vec2(300, 100), closed), Vec2());
    s->registersimplebutton("twin", s->addButton("twinShown", Vec2(400, 100)), Vec2());
    s->registersimplebutton("twin", s->addButton("twinLater", Vec2(500, 100)), Vec2());
    s->getChildByName("twinHidden")->setVisible(false);
    s->initex(s);
    show(s);

    // A name that no entry has leaves the focus on the start button.
    s->setkeybyname("nobody");
    EXPECT_EQ(s->getPointer()->getPosition(), Vec2(100, 100));
    s->setkeybyname("twin");
    testsupport::step();
    EXPECT_EQ(s->getPointer()->getPosition(), Vec2(400, 100)) << "hidden and closed twins are passed";
}

TEST_F(KeyManagerTest, VisibleBoundsIncludeTheirEnds) {
    struct Case {
        Vec2 origin;
        bool inside;
    };
    // The allowed range is -100 to 1300 across and -60 to 850 up, ends included. Half a point
    // beyond any of the four sides is outside, for example x 1300.5.
    const Case cases[] = {
        {Vec2(-100, -60), true},   {Vec2(1300, 850), true},   {Vec2(682, 384), true},
        {Vec2(-100.5f, 0), false}, {Vec2(1300.5f, 0), false}, {Vec2(0, -60.5f), false},
        {Vec2(0, 850.5f), false},
    };
    FocusScreen* s = show(makeScreen("S"));
    engine::Node* node = s->addPanel("n", Vec2());
    // A null node counts as inside, so a true answer does not mean that there is a node to use.
    EXPECT_TRUE(KeyMgr::checkNodePos(nullptr));
    for (const Case& c : cases) {
        node->setPosition(c.origin);
        EXPECT_EQ(KeyMgr::checkNodePos(node), c.inside) << c.origin.x << ", " << c.origin.y;
    }
}

// With a state installed the state has the first say on each key; an answer of 0 ends the
// key there, any other answer lets the key manager go on with its own behaviour.
TEST_F(KeyManagerTest, StateHooksComeFirstAndZeroMeansHandled) {
    struct Case {
        KeyCode key;
        Log handled;  // the state answers 0
        Log passed;   // the state answers 1
    };
    const Log pressA = pressOf("A");
    // Enter asks the state three times, and each answer of 1 passes it to the next hook until the
    // manager presses the button itself. An answer of 0 to the first ends it before enter and
    // DoEnterCurButton are asked.
    Log enterPassed{"state.keyEnterClicked", "state.enter", "state.DoEnterCurButton"};
    enterPassed.insert(enterPassed.end(), pressA.begin(), pressA.end());
    // Menu has the same log in both columns, because the manager's own function key writes nothing
    // on this screen. The plain back line comes from the screen's own back handling, which is not
    // overridden here.
    const Case cases[] = {
        {KeyCode::LeftArrow, {"state.left"}, {"state.left", "S.left"}},
        {KeyCode::DpadRight, {"state.right"}, {"state.right", "S.right"}},
        {KeyCode::UpArrow, {"state.up"}, {"state.up", "S.up"}},
        {KeyCode::DownArrow, {"state.down"}, {"state.down", "S.down"}},
        {KeyCode::Back, {"state.keyBackClicked"}, {"state.keyBackClicked", "back"}},
        {KeyCode::Menu, {"state.keyFunctionClicked"}, {"state.keyFunctionClicked"}},
        {KeyCode::Enter, {"state.keyEnterClicked"}, enterPassed},
    };

    // The manager's own moves write, but its back and enter chains stay real.
    class MovesScreen : public FocusScreen {
    public:
        using FocusScreen::FocusScreen;
        void left() override { log->push_back("S.left"); }
        void right() override { log->push_back("S.right"); }
        void up() override { log->push_back("S.up"); }
        void down() override { log->push_back("S.down"); }
        // Used without a null check by the four moves, so it has to be set before an arrow is
        // sent.
        Log* log = nullptr;
    };

    for (int answer : {0, 1}) {
        AnsweringState state(&log, answer);
        MovesScreen* s = makeScreen<MovesScreen>("S");
        s->log = &log;
        s->registerButton(s->addButton("A", Vec2(100, 100)));
        // The manager is set up first and the state is installed on it afterwards.
        s->initex(s);
        state.initex(s, Vec2());
        show(s);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key) << " answer " << answer);
            take();
            press(c.key);
            EXPECT_EQ(take(), answer == 0 ? c.handled : c.passed);
        }
        // With 0 the manager leaves the pointer to the state and makes none, so getPointer() is
        // null. With 1 it goes on and makes its own.
        EXPECT_EQ(s->getPointer() != nullptr, answer != 0) << "a state that places the pointer itself";
    }
}

TEST_F(KeyManagerTest, InstallingAStateReplacesTheOneBeforeAndEitherSideMayGoFirst) {
    FocusScreen* s = show(makeScreen("S"));
    // Held by pointers so that the test can choose when each state is destroyed.
    auto first = std::make_unique<AnsweringState>(&log, 1);
    auto second = std::make_unique<AnsweringState>(&log, 1);
    first->initex(s, Vec2());
    EXPECT_EQ(s->getState(), first.get());
    // Installing the second state must also unlink the first, or the first would go on believing
    // that the screen is its own.
    second->initex(s, Vec2());
    EXPECT_EQ(s->getState(), second.get());
    EXPECT_FALSE(first->isInstalled());

    // The first state no longer belongs to the screen, so its shutdown must not clear the screen's
    // link to the second.
    first->shutdown();
    EXPECT_EQ(s->getState(), second.get()) << "shutting down a replaced state leaves its successor";
    // Destroyed without a shutdown call before it, so the destructor itself has to take the state
    // off the screen. Otherwise the screen would keep a pointer to freed memory.
    second.reset();
    EXPECT_EQ(s->getState(), nullptr) << "a destroyed state is uninstalled";

    // The screen goes first: the state is left unlinked, not pointing at a freed manager.
    AnsweringState survivor(&log, 1);
    // Made with new and never shown, so that the release below drops the last reference and
    // destroys the screen at a known moment. The survivor's destructor runs after that, at the end
    // of the test, and must find no link to follow.
    auto* gone = new FocusScreen(&log);
    survivor.initex(gone, Vec2());
    gone->release();
    EXPECT_FALSE(survivor.isInstalled());
}

}  // namespace
