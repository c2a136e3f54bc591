// Pictures of the account screens, painted headless from the frame they drew on their packaged
// layouts: each must paint without a missing node name, and with CLUBSIM_PICTURES set to a
// folder they are written there as PNG files to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/Director.h"
#include "getAccountUserList_types.h"
#include "screens/login/MenuAccountEnter.h"
#include "screens/login/MenuBangding.h"
#include "screens/login/MenuCleanServerList.h"
#include "screens/login/MenuCreateNewPlayer.h"
#include "screens/login/MenuDengLv.h"
#include "screens/login/MenuXiugaiBangding.h"
#include "screens/login/MenuZidingyi.h"
#include "tests/screens/accounts_fixture.h"

namespace {

namespace accounts = clubsim::transport::getAccountUserList;

class AccountPicturesTest : public accountstest::AccountsTest {
protected:
    void picture(const std::string& name) {
        ScreenTest::picture(name);
        EXPECT_FALSE(logged("missing node")) << name;
        EXPECT_TRUE(pointerWhollySeen()) << name;
        EXPECT_EQ(missingGlyphs(), 0) << name << ": " << testing::PrintToString(textsWithMissingGlyphs());
    }
    void close() {
        QuorvelLib::Director::popScene();
        frame();
    }
};

TEST_F(AccountPicturesTest, EveryAccountScreenPaintsItsLayout) {
    setServers({{1, "North"}, {2, "South"}, {3, "Harbour"}});
    accounts::Response answer;
    for (int i = 0; i < 4; ++i) {
        accounts::LoginInfo club;
        club.__set_UserId(100 + i);
        club.__set_ServerId(static_cast<int16_t>(1 + i % 3));
        club.__set_Level(40 - 7 * i);
        club.__set_UserName("Club " + std::to_string(i + 1));
        club.__set_Profile("avatar_1000" + std::to_string(i) + ".png");
        club.__set_ServerStatus(static_cast<int8_t>(i == 2 ? 9 : 0));
        answer.LoginInfoList[club.UserId] = club;
    }
    server().answer(125, answer);
    auto* picker = open<tq::MenuAccountEnter>();
    settle();
    wait(0.7);
    ASSERT_TRUE(picker->isListBuilt());
    testsupport::Key up = testsupport::Key::Up;
    press(up);
    picture("account-picker");
    close();

    store().setCrtSelectServer(2);
    open<tq::MenuCreateNewPlayer>();
    wait(2.0);
    picture("new-club");
    press(testsupport::Key::Up);
    wait(0.5);
    picture("new-club-start");
    tap("btnchooseServer");
    frame();
    picture("server-picker");
    close();
    close();

    open<tq::MenuDengLv>();
    tap("btnzhanghao");
    frame();
    for (const char* digit : {"1", "3", "8", "0", "0"}) tap(std::string("btnNum") + digit);
    tq::MenuZidingyi::realmoney = "13800";
    picture("keypad");
    // The keypad takes phone numbers, passwords and amounts: its confirm button says OK.
    EXPECT_TRUE(seenText("OK"));
    tap("btnOk");
    frame();
    tap("btnmima");
    tq::MenuZidingyi::realmoney = "123456";
    tap("btnOk");
    frame();
    picture("phone-login");
    close();

    open<tq::MenuBangding>();
    picture("phone-binding");
    close();

    auto* change = open<tq::MenuXiugaiBangding>();
    change->setzhanghao("13800138000");
    picture("password-change");
    close();
}

}  // namespace
