// The consent dialog and the agreement pages: agree and refuse through the title screen below,
// back records nothing, the two texts shown trimmed, and the page's scrolling steps.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/StringUtils.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/login/MenuLoginMain.h"
#include "screens/login/Menuyonghuxieyi.h"
#include "screens/login/Menuyongzhiyin.h"
#include "tests/screens/LoginTest.h"

namespace {

using testsupport::Key;
using tq::MenuLoginMain;
using tq::Menuyonghuxieyi;
using tq::Menuyongzhiyin;

// Drives the dialog and the text pages with simulated taps and keys, keeping the title screen
// underneath because the answer is recorded there. The answer is read back from the static
// MenuLoginMain::m_yonghuxieyi, a character '0' or '1' that outlives any one title screen, so the
// tests that expect '0' need it to be '0' when they start.
class LoginConsentTest : public testsupport::LoginTest {
protected:
    // Each call opens another title screen and points title_ at it. Null comes back when the
    // screen, the tap or the dialog fails, so callers assert before using the result.
    Menuyongzhiyin* openDialogOverTitle() {
        title_ = open<MenuLoginMain>();
        if (!title_ || !tap("btnXieyi")) return nullptr;
        return dynamic_cast<Menuyongzhiyin*>(top());
    }
    // The focused control of the dialog's grid state.
    engine::Node* focused(Menuyongzhiyin* dialog) {
        const buttonInfo* entry = dialog->getKeyState().getCurButton();
        return entry ? entry->node : nullptr;
    }
    MenuLoginMain* title_ = nullptr;
};

TEST_F(LoginConsentTest, AgreeAndRefuseAreRecordedThroughTheTitleScreenBelow) {
    struct Case {
        const char* button;
        char flag;
        bool highlighted;
    };
    // Refusing comes second so that '0' has to replace a '1' already recorded, and the last round
    // shows that a refusal can be turned back into consent.
    for (const Case c :
         {Case{"btnTongyi", '1', true}, Case{"btnBuTongyi", '0', false}, Case{"btnTongyi", '1', true}}) {
        SCOPED_TRACE(c.button);
        Menuyongzhiyin* dialog = openDialogOverTitle();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(tap(c.button));
        frame();
        EXPECT_EQ(top(), title_);
        EXPECT_EQ(MenuLoginMain::m_yonghuxieyi, c.flag);
        // Refusing must write the file too; only its presence is checked, not its content.
        EXPECT_EQ(savedFile("yonghuxieyi.bin").empty(), false);
        EXPECT_EQ(dynamic_cast<engine::ui::Button*>(find("btnXieyi", title_))->isHighlighted(),
                  c.highlighted);
        // The answer has already closed the dialog, so one pop removes the title screen before the
        // next round opens its own.
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(LoginConsentTest, RemoteMovesOverTheFourButtonsAndBackRecordsNothing) {
    Menuyongzhiyin* dialog = openDialogOverTitle();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(focused(dialog), find("btnYongHu", dialog));
    // The four moves go once round a two-by-two grid, texts above and answers below, and end on
    // the button where they began.
    press(Key::Right);
    EXPECT_EQ(focused(dialog), find("btnYinSi", dialog));
    press(Key::Down);
    EXPECT_EQ(focused(dialog), find("btnBuTongyi", dialog));
    press(Key::Left);
    EXPECT_EQ(focused(dialog), find("btnTongyi", dialog));
    press(Key::Up);
    EXPECT_EQ(focused(dialog), find("btnYongHu", dialog));

    press(Key::Back);
    EXPECT_EQ(top(), title_);
    EXPECT_EQ(MenuLoginMain::m_yonghuxieyi, '0');
    EXPECT_EQ(savedFile("yonghuxieyi.bin"), "");
    // Only the latest sound counts, so whatever the earlier focus moves played does not matter.
    EXPECT_EQ(sounds().back(), "res/sounds/exit.mp3");
}

TEST_F(LoginConsentTest, EnterAgreesWithTheRemote) {
    Menuyongzhiyin* dialog = openDialogOverTitle();
    ASSERT_NE(dialog, nullptr);
    // Down from the first focus, btnYongHu, lands on btnTongyi, so Enter agrees without a sideways
    // move.
    press({Key::Down, Key::Enter});
    frame();
    EXPECT_EQ(top(), title_);
    EXPECT_EQ(MenuLoginMain::m_yonghuxieyi, '1');
}

TEST_F(LoginConsentTest, PagesShowTheirTextTrimmedUnderTheirTitleAndReadingIsNotAgreeing) {
    struct Case {
        const char* button;
        const char* file;
        const char* title;
    };
    for (const Case c : {Case{"btnYongHu", Menuyonghuxieyi::kAgreementText, "User Agreement"},
                         Case{"btnYinSi", Menuyonghuxieyi::kPrivacyText, "Privacy Policy"}}) {
        SCOPED_TRACE(c.button);
        Menuyongzhiyin* dialog = openDialogOverTitle();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(tap(c.button));
        auto* page = dynamic_cast<Menuyonghuxieyi*>(top());
        ASSERT_NE(page, nullptr);
        untilRunning(page);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string whole = files->getStringFromFile(files->fullPathForFilename(c.file));
        // With an empty file the trimmed comparison below would pass while the page showed
        // nothing.
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(textOf("Text_1", page), QuorvelLib::Trim(whole));
        EXPECT_EQ(textOf("btnyongyu", page), c.title);
        frame();
        EXPECT_TRUE(seenText(c.title));
        if (std::string(c.file) == Menuyonghuxieyi::kAgreementText) {
            // The game is called by its own sport's word.
            EXPECT_NE(whole.find("a direvozo club management game"), std::string::npos);
            // The search is case-sensitive, hence both spellings of each word.
            for (const char* other : {"football", "Football", "soccer", "Soccer"})
                EXPECT_EQ(whole.find(other), std::string::npos) << other;
        }
        // The page's button has the same name as the dialog's agree button, but here it only
        // closes the page and leaves the flag at '0'.
        EXPECT_EQ(focusName(), "btnTongyi");
        press(Key::Enter);
        EXPECT_EQ(top(), dialog);
        EXPECT_EQ(MenuLoginMain::m_yonghuxieyi, '0');
        // Two scenes are left to remove, the dialog and then the title screen.
        QuorvelLib::Director::popScene();
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(LoginConsentTest, BlanksAroundTheTextAreNotShown) {
    std::filesystem::create_directories(roots().resourceRoot() + "/res/texts");
    // Written before the page is asked for its text, with spaces, tabs and both kinds of line
    // ending around the words.
    writeFile(roots().resourceRoot() + "/res/texts/yonghu.txt", " \r\n\tTerms of play\n\n \t");
    auto* page = open<Menuyonghuxieyi>();
    page->setyonghuxieyi(true);
    EXPECT_EQ(textOf("Text_1", page), "Terms of play");
}

TEST_F(LoginConsentTest, UpAndDownScrollByHalfTheViewAndStopOncePastTheEnds) {
    auto* page = open<Menuyonghuxieyi>();
    ASSERT_NE(page, nullptr);
    page->setyonghuxieyi(true);
    auto* view = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView_1", page));
    ASSERT_NE(view, nullptr);
    // An inner container twice the view's height: each step is 25 percent.
    view->setInnerContainerSize(
        engine::Size(view->getContentSize().width, view->getContentSize().height * 2));
    press(Key::Up);
    EXPECT_FLOAT_EQ(page->getScrollPercent(), 0);
    std::vector<float> positions;
    for (int i = 0; i < 6; ++i) {
        press(Key::Down);
        positions.push_back(page->getScrollPercent());
    }
    // A step is taken while the position is at most 100, so the fifth press goes from 100 to 125
    // and the sixth changes nothing. The first Up then only takes back that overshoot, 125 - 25 =
    // 100.
    EXPECT_EQ(positions, (std::vector<float>{25, 50, 75, 100, 125, 125}));
    press(Key::Up);
    EXPECT_FLOAT_EQ(page->getScrollPercent(), 100);
    press({Key::Left, Key::Right});
    EXPECT_EQ(focusName(), "btnTongyi");
}

}  // namespace
