// Pictures of the login road's screens, painted headless from the frame they drew on their
// packaged layouts (CLUBSIM_PICTURES keeps them): the title, the consent dialog over it, the
// agreement page, the login flow's progress and the new player's intro. Each paints every
// character with a glyph and no missing node; where a finger pointer shows the focus, the
// finger lies wholly on the screen.
#include <gtest/gtest.h>

#include "screens/login/MenuGameIntro.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/login/MenuLoginMain.h"
#include "screens/login/Menuyonghuxieyi.h"
#include "screens/login/Menuyongzhiyin.h"
#include "tests/screens/LoginTest.h"

namespace {

class LoginPicturesTest : public testsupport::LoginTest {
protected:
    void readable(const std::string& name) {
        picture(name);
        EXPECT_EQ(missingGlyphs(), 0) << name << ": " << testing::PrintToString(textsWithMissingGlyphs());
        EXPECT_FALSE(logged("missing node")) << name;
    }
};

TEST_F(LoginPicturesTest, EveryScreenOfTheLoginRoadPaints) {
    // The title shows its focus by its own effects, without a pointer.
    ASSERT_NE(open<tq::MenuLoginMain>(), nullptr);
    readable("title");
    ASSERT_TRUE(tap("btnXieyi"));
    ASSERT_NE(dynamic_cast<tq::Menuyongzhiyin*>(top()), nullptr);
    wait(0.5);
    readable("consent");
    EXPECT_TRUE(pointerWhollySeen()) << "consent";
    ASSERT_TRUE(tap("btnYongHu"));
    ASSERT_NE(dynamic_cast<tq::Menuyonghuxieyi*>(top()), nullptr);
    wait(0.5);
    readable("agreement");
    EXPECT_TRUE(pointerWhollySeen()) << "agreement";
    while (QuorvelLib::Director::s_sceneStack.size() > 1) QuorvelLib::Director::popScene();
    frame();

    // The flow's progress while the automatic login is answered.
    auto* flow = open<tq::MenuLoginFlow>(
        [](tq::MenuLoginFlow* f) { f->setStartState(tq::MenuLoginFlow::LF_AUTO_LOGIN); });
    ASSERT_NE(flow, nullptr);
    frame();
    readable("login-flow");
    // The bar runs on a track of its whole length, so its share reads as a share.
    EXPECT_TRUE(seen("progressTrack"));
    EXPECT_EQ(drawnRect("progressTrack").size.width, find("progressSize")->getContentSize().width);
    settle();
    while (QuorvelLib::Director::s_sceneStack.size() > 1) QuorvelLib::Director::popScene();
    frame();

    ASSERT_NE(open<tq::MenuGameIntro>(), nullptr);
    wait(0.5);
    readable("new-player-intro");
    EXPECT_TRUE(pointerWhollySeen()) << "new-player-intro";
}

}  // namespace
