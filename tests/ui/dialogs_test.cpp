// The confirm dialog and the message box through the screen harness.
#include <gtest/gtest.h>

#include <array>
#include "framework/Director.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "tests/support/ScreenTest.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/StandInScreen.h"

namespace {

using testsupport::Key;

// Keeps each delegate call as one {dialogId, buttonCode, param} triple in call order, so a single
// comparison checks the count, the order and the arguments.
class RecordingDelegate : public tq::ConfirmDialogDelegate {
public:
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override {
        calls.push_back({dialogId, buttonCode, param});
    }
    std::vector<std::array<int, 3>> calls;
};

class DialogsTest : public testsupport::ScreenTest {
protected:
    // Looks a button up by its tag, which carries the button code. Entries without a button are
    // skipped, and a code that no entry carries gives nullptr, so callers check the result before
    // using it.
    engine::ui::Button* buttonOf(int code) {
        for (const auto& entry : dialog()->getButtons()) {
            if (entry.second.button && entry.second.button->getTag() == code) return entry.second.button;
        }
        return nullptr;
    }
    // The title node is found by name within the dialog only: code 140 is looked up as btnCode140.
    std::string titleOf(int code) { return textOf("btnCode" + std::to_string(code), dialog()); }
};

// The group's width is divided evenly and each button sits in the middle of its cell: 800 / 4
// gives cells of 200, so the centres fall at 100, 300, 500 and 700.
TEST_F(DialogsTest, ButtonsShareTheGroupInEqualCells) {
    tq::ConfirmDialog::confirm("t", "m", 0, 10, 20, 30, nullptr, 0, 0);
    frame();
    ASSERT_NE(dialog(), nullptr);
    // The expected x values below hold only for this width, so a different one ends the test here.
    ASSERT_FLOAT_EQ(find("btnGroup", dialog())->getContentSize().width, 800.0f);
    const float xs[] = {100, 300, 500, 700};
    int i = 0;
    // The codes are listed in the order confirm received them, which is also the order from left
    // to right that xs follows.
    for (int code : {0, 10, 20, 30}) {
        engine::ui::Button* button = buttonOf(code);
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->getPosition().x, xs[i++]);
        EXPECT_FLOAT_EQ(button->getPosition().y, 50.0f);
        EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
    EXPECT_EQ(focusName(), "onOther");
    // Keys are consecutive in registration order, so the first key plus one is the second button,
    // here code 10.
    EXPECT_EQ(dialog()->getCurKey(), dialog()->getButtons().begin()->first + 1);
}

// Codes 0 and 140 are checked against literal titles and code 120 against entry 679 of the text
// table. Code 55 has a button but an empty title.
TEST_F(DialogsTest, TitlesByCode) {
    tq::ConfirmDialog::confirm("t", "m", 0, 140, 55, 120, nullptr, 0, 0);
    frame();
    EXPECT_EQ(titleOf(0), "Close");
    EXPECT_EQ(titleOf(140), "Big month card");
    EXPECT_EQ(titleOf(55), "");
    EXPECT_EQ(titleOf(120), text(679));
}

TEST_F(DialogsTest, FocusStartsOnTheSecondOfTwoAndOnTheOnlyButton) {
    tq::ConfirmDialog::confirm("t", "m", 0, 30, nullptr, 0, 0);
    frame();
    // The first key is read from the dialog instead of being written as a number, so the check
    // does not depend on where the numbering starts.
    const int first = dialog()->getButtons().begin()->first;
    EXPECT_EQ(dialog()->getCurKey(), first + 1);
    // The first dialog has to be gone before the next question, because confirm drops a question
    // asked while a dialog is on top.
    QuorvelLib::Director::popScene();
    frame();
    tq::ConfirmDialog::confirm("t", "m", 0, nullptr, 0, 0);
    frame();
    EXPECT_EQ(dialog()->getCurKey(), dialog()->getButtons().begin()->first);
}

// For these codes the dialog acts by itself: it either closes or gives way to another screen, and
// a delegate that was supplied hears nothing.
TEST_F(DialogsTest, ActionOfEachCode) {
    struct Case {
        int code;
        tq::ScreenType opens;  // Count: the dialog is popped (close) or stays
        bool dialogStays;
    };
    const Case cases[] = {
        {0, tq::ScreenType::Count, false},
        {40, tq::ScreenType::Count, false},
        {30, tq::ScreenType::MenuShopDiamond, false},
        {100, tq::ScreenType::MenuVIP, false},
        {110, tq::ScreenType::MenuAddEnergy, false},
        {120, tq::ScreenType::MenuBuyCoin, false},
        {130, tq::ScreenType::MenuBuyGamblingMoney, false},
        {140, tq::ScreenType::MenuBigMonthCard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        RecordingDelegate delegate;
        tq::ConfirmDialog::confirm("t", "m", c.code, &delegate, 3, 9);
        frame();
        pressDialogButton(c.code);
        frame();
        EXPECT_TRUE(delegate.calls.empty());
        // Count stands for no screen: codes 0 and 40 only close the dialog, which brings the base
        // menu back to the top.
        if (c.opens == tq::ScreenType::Count) {
            EXPECT_EQ(top(), base());
        } else {
            ASSERT_TRUE(topIs(c.opens));
            // In place of the dialog: the menu below stays below.
            EXPECT_EQ(top()->getParentScene(), base());
            // Base plus the opened screen makes two. Three would mean the dialog was still lying
            // underneath.
            EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 2u);
            settle();  // the screen's first request (nothing queued: a failed transport)
            // Going back also restores the base menu as the top scene, which the next round of the
            // loop starts from.
            press(Key::Back);
            EXPECT_EQ(top(), base());
        }
    }
}

TEST_F(DialogsTest, CodesWithoutAnActionGoToTheDelegateAndTheDialogStays) {
    RecordingDelegate delegate;
    tq::ConfirmDialog::confirm("t", "m", 10, 55, &delegate, 4, 77);
    frame();
    pressDialogButton(10);
    pressDialogButton(55);
    // The dialog id 4 and the param 77 come back unchanged with both presses. The second press
    // works only because the first left the dialog open.
    EXPECT_EQ(delegate.calls, (std::vector<std::array<int, 3>>{{4, 10, 77}, {4, 55, 77}}));
    EXPECT_NE(dialog(), nullptr);
    QuorvelLib::Director::popScene();
    frame();
    // Without a delegate the press has nobody to report to, and the dialog must still stay open.
    tq::ConfirmDialog::confirm("t", "m", 55, nullptr, 0, 0);
    frame();
    pressDialogButton(55);
    EXPECT_NE(dialog(), nullptr);
}

// Back is not reported as an answer: a delegate gets no call from which it could learn that the
// question was dismissed.
TEST_F(DialogsTest, BackKeyPopsTheDialogWithoutTheDelegate) {
    RecordingDelegate delegate;
    tq::ConfirmDialog::confirm("t", "m", 10, &delegate, 4, 0);
    frame();
    press(Key::Back);
    EXPECT_EQ(top(), base());
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(DialogsTest, RestartRunsTheStartUpScreenAloneAsNotTheFirstLaunch) {
    // The start-up screen's recording stand-in shows what the dialog called on it.
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuIntro);
    tq::ConfirmDialog::confirm("t", "m", 60, nullptr, 0, 0);
    frame();
    pressDialogButton(60);
    frame();
    ASSERT_TRUE(topIs(tq::ScreenType::MenuIntro));
    // A single scene means the whole stack was replaced, so the old base menu is no longer below
    // the start-up screen.
    EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 1u);
    EXPECT_EQ(static_cast<tq::StandInScreen*>(top())->calls(), std::vector<std::string>{"setFirstLunch 0"});
}

TEST_F(DialogsTest, UpdateButtonOpensOnlyAWebAddressAndTheDialogStays) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {{"https://update.example/new.apk", true},
                          {"HTTP://update.example/new.apk", true},
                          {"file:///data/local/evil", false},
                          {"javascript:alert(1)", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Without this, a refusal logged in an earlier round would still be found and would decide
        // the check of the current one.
        engine::Log::clearCaptured();
        store().setUpdateUrl(c.url);
        tq::ConfirmDialog::confirm("t", "m", 70, 80, nullptr, 1, 0);
        frame();
        pressDialogButton(80);
        EXPECT_NE(dialog(), nullptr);
        // The log line must appear exactly when the address is refused, so it is checked in both
        // directions.
        EXPECT_EQ(logged("update address not opened"), !c.opened);
        QuorvelLib::Director::popScene();
        frame();
    }
}

// Two message strings are not shown as given: ERROR-81 is replaced by entry 150 of the text table,
// and update by an empty message. The title passes through unchanged.
TEST_F(DialogsTest, MessageTextsForUndecodedAnswersAndUpdate) {
    tq::ConfirmDialog::confirm("Title", "ERROR-81", 0, nullptr, 0, 0);
    frame();
    EXPECT_EQ(dialogTitle(), "Title");
    EXPECT_EQ(dialogMessage(), text(150));
    QuorvelLib::Director::popScene();
    frame();
    tq::ConfirmDialog::confirm("Title", "update", 0, nullptr, 0, 0);
    frame();
    EXPECT_EQ(dialogMessage(), "");
}

TEST_F(DialogsTest, SecondQuestionWhileADialogIsOnTopIsDropped) {
    tq::ConfirmDialog::confirm("first", "m", 0, nullptr, 0, 0);
    // Asked before any frame has run, so the first dialog must count as being on top at once. The
    // second question is dropped and not queued.
    tq::ConfirmDialog::confirm("second", "m", 0, nullptr, 0, 0);
    frame();
    EXPECT_EQ(dialogTitle(), "first");
    EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 2u);
}

// --- Message box ----------------------------------------------------------------------------

TEST_F(DialogsTest, YesNoBoxStartsOnOkAndRunsTheActionOnceAfterClosing) {
    int runs = 0;
    // Remembers which scene was on top while the action ran, to prove that the box had already
    // been closed by then.
    QuorvelLib::Scene* topWhenRun = nullptr;
    engine::CallFunc* action = engine::CallFunc::create([&] {
        ++runs;
        topWhenRun = top();
    });
    tq::MessageBoxEx_Tq::showYesNo("Quit?", "Really quit?", base(), action);
    frame();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("title", top()), "Quit?");
    EXPECT_EQ(textOf("msg", top()), "Really quit?");
    EXPECT_EQ(focusName(), "btnOk");
    // The two buttons lie side by side, so up and down find no target and the focus stays on OK.
    press(Key::Up);
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnOk");
    press(Key::Left);
    EXPECT_EQ(focusName(), "btnBack");
    press(Key::Right);
    EXPECT_EQ(focusName(), "btnOk");
    press(Key::Enter);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(topWhenRun, base());
    EXPECT_EQ(top(), base());
    // The scene-change guard is on again after the action.
    EXPECT_FALSE(QuorvelLib::Director::s_forceTransition);
    // Half a second of further frames would bring out a second, delayed run of the action.
    wait(0.5);
    EXPECT_EQ(runs, 1);
}

TEST_F(DialogsTest, ActionMayChangeScreensAndTheGuardIsRestoredAfterIt) {
    auto* menu = open<tq::MenuCommon>();
    // The action replaces the current screen itself, which has to succeed although the box was
    // closed by the same key press.
    engine::CallFunc* action =
        engine::CallFunc::create([] { tq::ScreenCreators::shared().replace(tq::ScreenType::MenuVIP); });
    tq::MessageBoxEx_Tq::showYesNo("t", "m", menu, action);
    frame();
    press(Key::Enter);
    frame();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuVIP));
    EXPECT_FALSE(QuorvelLib::Director::s_forceTransition);
    // A change in the same frame as another is refused again.
    tq::ScreenCreators::shared().replace(tq::ScreenType::MenuBuyCoin);
    // No frame runs between the two replacements, so the first one wins and MenuAddEnergy never
    // gets to the top.
    tq::ScreenCreators::shared().replace(tq::ScreenType::MenuAddEnergy);
    frame();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuBuyCoin));
}

TEST_F(DialogsTest, BackClosesTheBoxWithoutTheAction) {
    int runs = 0;
    tq::MessageBoxEx_Tq::showYesNo("t", "m", base(), engine::CallFunc::create([&] { ++runs; }));
    frame();
    press(Key::Back);
    EXPECT_EQ(top(), base());
    // The box is closed a second time through its button. Both actions raise the same counter, so
    // the zero at the end covers both ways out.
    tq::MessageBoxEx_Tq::showYesNo("t", "m", base(), engine::CallFunc::create([&] { ++runs; }));
    frame();
    ASSERT_TRUE(tap(find("btnBack", top())));
    EXPECT_EQ(top(), base());
    EXPECT_EQ(runs, 0);
}

TEST_F(DialogsTest, SetquxiaoPutsTheFocusOnBack) {
    int runs = 0;
    tq::MessageBoxEx_Tq* box =
        tq::MessageBoxEx_Tq::showYesNo("t", "m", base(), engine::CallFunc::create([&] { ++runs; }));
    // Called before the first frame, so the choice must survive the opening of the box. Enter then
    // presses Back and the action is not run.
    box->setquxiao();
    frame();
    EXPECT_EQ(focusName(), "btnBack");
    press(Key::Enter);
    EXPECT_EQ(top(), base());
    EXPECT_EQ(runs, 0);
}

TEST_F(DialogsTest, OkBoxWithoutTargetOnlyCloses) {
    int runs = 0;
    // An action without a target node is not run: OK closes the box and nothing else happens.
    tq::MessageBoxEx_Tq::showOk("t", "m", nullptr, engine::CallFunc::create([&] { ++runs; }));
    frame();
    EXPECT_FALSE(shown("btnBack", top()));
    press(Key::Enter);
    EXPECT_EQ(top(), base());
    EXPECT_EQ(runs, 0);
}

}  // namespace
