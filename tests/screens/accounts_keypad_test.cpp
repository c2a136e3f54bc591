// The on-screen keypad: what the digit, clear and delete buttons make of the entry under the
// limit and the password mask, and how the entry reaches the screen below (OK keeps it, back
// empties it, it is taken once).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/login/MenuZidingyi.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/ScreenLists.h"
#include "tests/support/ScreenTest.h"

namespace {

using testsupport::Key;
using tq::MenuZidingyi;

class KeypadTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MenuZidingyi::m_maxmoney = 0;
        MenuZidingyi::realmoney.clear();
    }

    MenuZidingyi* openKeypad(int limit, bool password) {
        auto* keypad = open<MenuZidingyi>();
        MenuZidingyi::m_maxmoney = limit;
        keypad->setPassword(password);
        keypad->settitle("请输入密码");
        return keypad;
    }

    // Taps the keypad's buttons: a digit, "C" for clear, "<" for delete.
    void type(const std::string& keys) {
        for (char key : keys) {
            if (key == 'C') {
                tap("btnqingchu");
            } else if (key == '<') {
                tap("btnhuitui");
            } else {
                tap(std::string("btnNum") + key);
            }
        }
    }
};

TEST_F(KeypadTest, EntryAndDisplayAfterTheKeys) {
    struct Case {
        const char* what;
        int limit;
        bool password;
        const char* keys;
        const char* entry;
        const char* display;
    };
    const Case cases[] = {
        {"digits in the order pressed", 0, false, "13800138000", "13800138000", "13800138000"},
        {"under the limit", 500, false, "60", "60", "60"},
        {"over the limit clamps to it", 500, false, "600", "500", "500"},
        {"a digit after the clamp clamps again", 500, false, "6007", "500", "500"},
        {"a limit of one digit", 7, false, "9", "7", "7"},
        {"a number past 32 bits is over the limit", 2147483647, false, "99999999999", "2147483647",
         "2147483647"},
        {"a password shows one mask a digit", 0, true, "123456", "123456", "******"},
        {"delete takes the last digit", 0, false, "123<", "12", "12"},
        {"delete on an empty entry does nothing", 0, false, "<<1", "1", "1"},
        {"clear empties the entry", 0, true, "123C4", "4", "*"},
        {"delete under the mask", 0, true, "9876<", "987", "***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openKeypad(c.limit, c.password);
        type(c.keys);
        EXPECT_EQ(MenuZidingyi::realmoney, c.entry);
        EXPECT_EQ(textOf("edtNickName"), c.display);
        press(Key::Back);
        EXPECT_EQ(top(), base());
        MenuZidingyi::m_maxmoney = 0;
    }
}

TEST_F(KeypadTest, SeventeenthDigitIsRefusedWithAMessageAndChangesNothing) {
    openKeypad(0, false);
    type("1234567890123456");
    EXPECT_EQ(MenuZidingyi::realmoney, "1234567890123456");
    EXPECT_EQ(messageBox(), nullptr);
    type("7");
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(dialogMessage(), "Over the limit");
    EXPECT_EQ(dialogTitle(), "");
    frame();
    EXPECT_TRUE(seenText("Over the limit"));
    press(Key::Enter);
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_EQ(MenuZidingyi::realmoney, "1234567890123456");
    EXPECT_EQ(textOf("edtNickName"), "1234567890123456");
}

TEST_F(KeypadTest, OkKeepsTheEntryForOneTakeAndBackEmptiesIt) {
    auto* keypad = openKeypad(0, true);
    EXPECT_EQ(focusName(), "btnNum1");
    press({Key::Enter, Key::Right, Key::Enter});  // 1, then 2
    EXPECT_EQ(MenuZidingyi::realmoney, "12");
    tap("btnOk");
    frame();
    EXPECT_NE(top(), keypad);
    EXPECT_EQ(MenuZidingyi::getrealmoney(), "12");
    EXPECT_EQ(MenuZidingyi::getrealmoney(), "");

    openKeypad(0, false);
    type("345");
    const size_t before = sounds().size();
    press(Key::Back);
    EXPECT_EQ(top(), base());
    EXPECT_EQ(MenuZidingyi::getrealmoney(), "");
    ASSERT_EQ(sounds().size(), before + 1);
    EXPECT_EQ(sounds().back(), "res/sounds/exit.mp3");

    openKeypad(0, false);
    type("345");
    tap("fanhui");
    EXPECT_EQ(MenuZidingyi::getrealmoney(), "");
}

TEST_F(KeypadTest, ClearThenOkGivesNothingToTake) {
    openKeypad(0, false);
    type("55C");
    tap("btnOk");
    frame();
    EXPECT_EQ(MenuZidingyi::getrealmoney(), "");
}

TEST_F(KeypadTest, RemoteWalksTheNeighbourMap) {
    openKeypad(0, false);
    testsupport::expectFocusOrder(
        [this](Key key) { press(key); }, [this] { return focusName(); },
        {Key::Down, Key::Down, Key::Down, Key::Right, Key::Down, Key::Up, Key::Left},
        {"btnNum4", "btnNum7", "btnqingchu", "btnNum0", "btnOk", "btnNum0", "btnqingchu"});
}

TEST_F(KeypadTest, PlaceholderOfTheDisplayIsNeverPartOfTheEntry) {
    using testsupport::LayoutFile;
    using testsupport::LayoutNode;
    testsupport::writeLayout(roots(), MenuZidingyi::kLayout,
                             LayoutFile(LayoutNode::panel("root").size(1364, 768).children(
                                 {LayoutNode::text("bmTitle", "").position(682, 700),
                                  LayoutNode::text("edtNickName", "  tap the digits  ").position(682, 600),
                                  LayoutNode::button("btnNum5").tag(5).position(682, 400).size(120, 70),
                                  LayoutNode::button("btnOk").position(682, 200).size(200, 64)})));
    for (bool password : {false, true}) {
        SCOPED_TRACE(password ? "password" : "number");
        openKeypad(0, password);
        type("5");
        EXPECT_EQ(MenuZidingyi::realmoney, "5");
        press(Key::Back);
    }
}

TEST_F(KeypadTest, NewKeypadStartsFromAnEmptyEntry) {
    openKeypad(0, false);
    type("42");
    tap("btnOk");
    frame();
    // Nobody took the entry; the next keypad shows the layout's empty display and its entry
    // agrees with it.
    openKeypad(0, false);
    EXPECT_EQ(MenuZidingyi::realmoney, "");
    type("7");
    EXPECT_EQ(MenuZidingyi::realmoney, "7");
    press(Key::Back);
}

}  // namespace
