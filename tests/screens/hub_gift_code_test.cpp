// The gift-code pad: digits, clear and backspace on the shown code, the empty code refused,
// the redeem with its rewards popup, and the pad's neighbour moves.
#include <gtest/gtest.h>

#include "inputCDKey_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/hub/MenuCDkey.h"
#include "tests/screens/hub_test_support.h"
#include "ui/MenuFragResult.h"

namespace {

using namespace hubtest;

// This screen registers its buttons by name, so the pad is pressed by name, and the shown code can
// also be set past the pad.
class GiftCodeTest : public HubTest {
protected:
    // Presses the button straight from the key state, whatever has the focus, then runs a frame so
    // that the shown text can be read.
    void pad(tq::MenuCDkey* screen, const std::string& button) {
        for (const auto& entry : screen->getKeyState().getButtons()) {
            if (entry.second.name == button) KeyMgr::pressEntry(entry.second);
        }
        frame();
    }
    // Writes into the text node directly, which allows blanks and long codes without pressing the
    // pad for each character.
    void show(const std::string& text) {
        dynamic_cast<engine::ui::Text*>(find("edtNickName"))->setString(text);
    }
};

TEST_F(GiftCodeTest, ThePadEditsTheShownCode) {
    tq::MenuCDkey* screen = open<tq::MenuCDkey>();
    EXPECT_EQ(focusName(), "btnNum1");
    struct Step {
        const char* button;
        const char* shown;
    };
    // btnhuitui drops the last digit and btnqingchu empties the code. The steps build on each
    // other: 4, 40, 409, back to 40, then 407, then empty. Backspace is tried on an empty code at
    // the start and again after the clear, and must leave it empty.
    const Step steps[] = {{"btnhuitui", ""},  {"btnNum4", "4"},    {"btnNum0", "40"},
                          {"btnNum9", "409"}, {"btnhuitui", "40"}, {"btnNum7", "407"},
                          {"btnqingchu", ""}, {"btnhuitui", ""},   {"btnNum3", "3"}};
    for (const Step& s : steps) {
        pad(screen, s.button);
        EXPECT_EQ(textOf("edtNickName"), s.shown) << s.button;
    }
    // The code is the trimmed text; digits go after it, whatever its length.
    show("  1234567890123456789012345  ");
    // The 25 digits lose the two blanks on either side before the 8 is added, which leaves 26
    // characters and no blanks.
    pad(screen, "btnNum8");
    EXPECT_EQ(textOf("edtNickName"), "12345678901234567890123458");
    // A button tagged outside 0 to 9 adds nothing.
    engine::ui::Button* odd = engine::ui::Button::create();
    odd->setTag(12);
    // onNum takes the digit from the button's tag, so a loose button with tag 12 is enough to
    // reach the out-of-range case without the pad.
    screen->onNum(odd);
    EXPECT_EQ(textOf("edtNickName"), "12345678901234567890123458");
}

TEST_F(GiftCodeTest, AnEmptyCodeIsRefusedWithoutARequest) {
    tq::MenuCDkey* screen = open<tq::MenuCDkey>();
    // Three blanks trim down to nothing, so they are refused like the empty text. The request
    // count after the loop covers both rounds.
    for (const char* shownText : {"", "   "}) {
        show(shownText);
        pad(screen, "btnOk");
        EXPECT_EQ(riseUpText(screen), text(128));
    }
    EXPECT_EQ(server().count(152), 0u);
}

TEST_F(GiftCodeTest, ARedeemedCodeAddsItsRewardsAndShowsThemOverThePad) {
    tq::MenuCDkey* screen = open<tq::MenuCDkey>();
    clubsim::transport::inputCDKey::Response answer;
    answer.Rewards.__set_SoftMoney(500);
    answer.Rewards.__set_HardMoney(20);
    server().answer(152, answer);
    show(" 8842 ");
    pad(screen, "btnOk");
    settle();
    frame();
    clubsim::transport::inputCDKey::Request sent;
    ASSERT_TRUE(server().sent(152).front().decode(sent));
    EXPECT_EQ(sent.CDKey, "8842") << "sent without the surrounding blanks";
    EXPECT_EQ(sent.UserId, kUserId);
    // The harness user starts with 1200 soft money, so the reward of 500 gives 1700; the hard
    // money grows by 20 in the same way.
    EXPECT_EQ(user().SoftMoney, 1700);
    EXPECT_EQ(user().HardMoney, 320);
    EXPECT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    // The popup is the top screen now, so the pad has to be named as the place to look for the
    // text.
    EXPECT_EQ(textOf("edtNickName", screen), " 8842 ") << "the code stays on the pad";
}

TEST_F(GiftCodeTest, ARefusedOrPositiveAnswerAddsNothing) {
    const struct {
        int result;
        bool dialogShown;
    } cases[] = {{-2, true}, {1, false}};
    // Both answers carry a reward of 500, yet the balance stays at 1200, so the result decides and
    // not the content. A negative result shows the server's message, while 1 is passed over
    // without a dialog.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        tq::MenuCDkey* screen = open<tq::MenuCDkey>();
        clubsim::transport::inputCDKey::Response answer;
        answer.__set_Result(static_cast<int8_t>(c.result));
        answer.__set_Message("This code was used already");
        answer.Rewards.__set_SoftMoney(500);
        server().answer(152, answer);
        show("1111");
        pad(screen, "btnOk");
        settle();
        frame();
        EXPECT_EQ(user().SoftMoney, 1200);
        EXPECT_EQ(dialog() != nullptr, c.dialogShown);
        if (c.dialogShown) {
            EXPECT_EQ(dialogMessage(), "This code was used already");
            // Only the refused row has a dialog above the pad. It needs this extra pop before the
            // shared one below removes the pad itself.
            QuorvelLib::Director::popScene();
        } else {
            EXPECT_EQ(top(), screen);
        }
        EXPECT_EQ(textOf("edtNickName", screen), "1111");
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(GiftCodeTest, TheRemoteMovesOverThePadByItsNeighbourFile) {
    tq::MenuCDkey* screen = open<tq::MenuCDkey>();
    // Each move starts where the last one ended, beginning at btnNum1, so the rows cannot be
    // reordered or dropped on their own.
    const struct {
        Key key;
        const char* to;
    } moves[] = {{Key::Right, "btnNum2"},   {Key::Down, "btnNum5"},    {Key::Down, "btnNum8"},
                 {Key::Down, "btnNum0"},    {Key::Left, "btnqingchu"}, {Key::Down, "btnOk"},
                 {Key::Right, "btnhuitui"}, {Key::Up, "btnNum9"}};
    for (const auto& m : moves) {
        press(m.key);
        EXPECT_EQ(focusName(), m.to);
    }
    // Enter on btnNum9 types a 9, which shows that the focus reported after the moves is also the
    // button that gets pressed.
    press(Key::Enter);
    EXPECT_EQ(textOf("edtNickName"), "9");
    EXPECT_FALSE(logged("not config"));
    (void)screen;
}

}  // namespace
