// The phone-account screens: phone login, phone binding and the bound phone's password change.
// Their fields come from the keypad; the one check before sending refuses a value shorter than
// six characters; the answers show their boxes or the failure dialog by Result.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "bindPhone_types.h"
#include "getAccountUserList_types.h"
#include "modifyPhonePwd_types.h"
#include "net/Iapmgr.h"
#include "screens/login/MenuAccountEnter.h"
#include "screens/login/MenuBangding.h"
#include "screens/login/MenuDengLv.h"
#include "screens/login/MenuXiugaiBangding.h"
#include "screens/login/MenuZidingyi.h"
#include "screens/login/RememberedPhoneLogin.h"
#include "tests/screens/accounts_fixture.h"
#include "tests/support/ScreenTest.h"

namespace {

using testsupport::Key;
namespace accounts = clubsim::transport::getAccountUserList;

constexpr const char* kPlatformUser = "platform-user-7";
constexpr const char* kTooShort = "Too short! Use more than 6 characters!";

template <class R>
R verdict(int result, const std::string& message = "") {
    R record;
    record.__set_Result(static_cast<int8_t>(result));
    record.__set_Message(message);
    return record;
}

class PhoneScreensTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Iapmgr::getme()->userId = kPlatformUser;
        clubsim::transport::getServerList::ServerInfo server;
        server.__set_Id(1);
        server.__set_Name("North");
        server.__set_Host(this->server().base());
        store().setId2ServerList({{1, server}});
    }
    void TearDown() override {
        ScreenTest::TearDown();
        android::CredentialStore::shared().reset();
    }

    // Opens the keypad with the field's button, types the digits and presses OK; the screen
    // below takes the entry as it is shown again.
    void enter(const std::string& button, const std::string& digits) {
        ASSERT_TRUE(tap(button));
        ASSERT_NE(dynamic_cast<tq::MenuZidingyi*>(top()), nullptr) << button << " opened no keypad";
        for (char digit : digits) tap(std::string("btnNum") + digit);
        tap("btnOk");
        frame();
    }
    // The same, left with the back key.
    void enterAndCancel(const std::string& button, const std::string& digits) {
        ASSERT_TRUE(tap(button));
        for (char digit : digits) tap(std::string("btnNum") + digit);
        press(Key::Back);
        frame();
    }
};

// What one screen needs to be filled and confirmed.
struct Form {
    const char* screen;
    std::function<QuorvelLib::Scene*()> open;
    // The field buttons in the order of the values.
    std::vector<const char*> fields;
    int code;
};

TEST_F(PhoneScreensTest, ValuesShorterThanSixCharactersAreRefusedAndNothingIsSent) {
    const Form forms[] = {
        {"phone login", [this] { return open<tq::MenuDengLv>(); }, {"btnzhanghao", "btnmima"}, 125},
        {"phone binding", [this] { return open<tq::MenuBangding>(); }, {"btnzhanghao", "btnmima"}, 186},
        {"password change",
         [this]() -> QuorvelLib::Scene* {
             auto* screen = open<tq::MenuXiugaiBangding>();
             screen->setzhanghao("13800138000");
             return screen;
         },
         {"btnmima", "btnnewmima"},
         188},
    };
    // Each row: the values of the fields; "-" leaves a field as the layout has it (empty).
    const std::vector<std::vector<std::string>> refused = {
        {"12345", "123456"}, {"123456", "12345"}, {"-", "123456"}, {"123456", "-"}, {"-", "-"}};
    for (const Form& form : forms) {
        for (const auto& values : refused) {
            SCOPED_TRACE(std::string(form.screen) + ": " + values[0] + " / " + values[1]);
            QuorvelLib::Scene* screen = form.open();
            for (size_t i = 0; i < values.size(); ++i) {
                if (values[i] != "-") enter(form.fields[i], values[i]);
            }
            tap("btnqueding");
            ASSERT_NE(messageBox(), nullptr);
            EXPECT_EQ(dialogTitle(), "");
            EXPECT_EQ(dialogMessage(), kTooShort);
            press(Key::Enter);
            EXPECT_EQ(top(), screen);
            settle();
            EXPECT_EQ(server().count(form.code), 0u);
            press(Key::Back);
        }
    }
    // The phone number of the password change is checked too.
    auto* change = open<tq::MenuXiugaiBangding>();
    change->setzhanghao("12345");
    enter("btnmima", "123456");
    enter("btnnewmima", "123456");
    tap("btnqueding");
    EXPECT_EQ(dialogMessage(), kTooShort);
    press(Key::Enter);
    settle();
    EXPECT_EQ(server().count(188), 0u);
}

TEST_F(PhoneScreensTest, PhoneLoginSendsTheTypedAccountAndOpensThePickerWithItsClubs) {
    auto* login = open<tq::MenuDengLv>();
    EXPECT_EQ(focusName(), "btnzhanghao");
    enter("btnzhanghao", "13800138000");
    EXPECT_EQ(textOf("zhanghao"), "  13800138000");
    enter("btnmima", "654321");
    EXPECT_EQ(textOf("mima"), "  ******");
    // A second visit to the password keypad left with back keeps the password.
    enterAndCancel("btnmima", "99");
    EXPECT_EQ(textOf("mima"), "  ******");
    EXPECT_EQ(login->getTarget(), tq::MenuDengLv::Password);

    accounts::Response answer = verdict<accounts::Response>(0);
    accounts::LoginInfo club;
    club.__set_UserId(2001);
    club.__set_ServerId(1);
    club.__set_UserName("Harbour FC");
    club.__set_Level(12);
    answer.LoginInfoList[2001] = club;
    server().answerHeld(125, answer);
    tap("btnqueding");
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();

    ASSERT_EQ(server().count(125), 1u);
    accounts::Request sent;
    ASSERT_TRUE(server().sent(125)[0].decode(sent));
    EXPECT_EQ(sent.UserId, 0);
    EXPECT_EQ(sent.GUID, kPlatformUser);
    EXPECT_EQ(sent.Token, kPlatformUser);
    EXPECT_EQ(sent.GType, 0);
    EXPECT_TRUE(sent.ReadOnly);
    EXPECT_EQ(sent.PhoneNo, "13800138000");
    EXPECT_EQ(sent.Passwd, "654321");
    EXPECT_EQ(sent.ClientInfo.Token, kGameToken);

    auto* picker = dynamic_cast<tq::MenuAccountEnter*>(top());
    ASSERT_NE(picker, nullptr) << "the phone login is replaced by the account picker";
    EXPECT_EQ(tq::MenuZidingyi::realmoney, "");
    EXPECT_EQ(server().count(125), 1u) << "the picker sends nothing of its own";
    ASSERT_TRUE(stepUntil([picker] { return picker->isListBuilt(); }));
    ASSERT_EQ(picker->getListedRecords().size(), 1u);
    EXPECT_EQ(picker->getListedRecords()[0].UserName, "Harbour FC");
}

TEST_F(PhoneScreensTest, ConfirmedPhoneLoginIsRememberedBeforeItsAnswerWithThePasswordSealed) {
    accountstest::installTitleRecord(roots().base() + "/secrets");
    open<tq::MenuDengLv>();
    enter("btnzhanghao", "13800138000");
    enter("btnmima", "654321");
    server().answerHeld(125, verdict<accounts::Response>(0));
    tap("btnqueding");
    ASSERT_TRUE(untilHeld(1));
    ASSERT_EQ(server().count(125), 1u);

    std::string account;
    std::string password;
    EXPECT_TRUE(tq::RememberedPhoneLogin::load(account, password));
    EXPECT_EQ(account, "13800138000") << "remembered while the answer is still out";
    EXPECT_EQ(password, "654321");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(roots().base())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find("654321"), std::string::npos)
            << entry.path() << " holds the password in the clear";
    }
    server().http().releaseAll();
    settle();
}

TEST_F(PhoneScreensTest, PhoneLoginAnswersByResult) {
    struct Case {
        int result;
        bool picker;
        bool achievementCheck;
    };
    const Case cases[] = {{0, true, false}, {1, true, false}, {64, true, true}, {-3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        server().forgetSent();
        auto* login = open<tq::MenuDengLv>();
        enter("btnzhanghao", "123456");
        enter("btnmima", "123456");
        server().answer(125, verdict<accounts::Response>(c.result, "No such phone account"));
        tap("btnqueding");
        settle();
        EXPECT_EQ(dynamic_cast<tq::MenuAccountEnter*>(top()) != nullptr, c.picker);
        EXPECT_EQ(server().count(84) == 1, c.achievementCheck);
        if (!c.picker) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), "No such phone account");
            pressDialogButton(0);
            frame();
            EXPECT_EQ(top(), login);
        }
        settle();
        press(Key::Back);
        frame();
        ASSERT_EQ(top(), base());
    }
}

TEST_F(PhoneScreensTest, PhoneBindingSendsThePlatformUsersPhoneAccountAndClosesOnSuccess) {
    auto* binding = open<tq::MenuBangding>();
    EXPECT_EQ(focusName(), "btnzhanghao");
    press(Key::Right);
    EXPECT_EQ(focusName(), "btnqueding");
    enter("btnzhanghao", "13900139000");
    enter("btnmima", "111111");
    enter("btnmima", "2222222");
    EXPECT_EQ(textOf("mima"), "  *******");
    server().answer(186, verdict<clubsim::transport::bindPhone::Response>(1));
    tap("btnqueding");
    settle();

    clubsim::transport::bindPhone::Request sent;
    ASSERT_EQ(server().count(186), 1u);
    ASSERT_TRUE(server().sent(186)[0].decode(sent));
    EXPECT_EQ(sent.GUID, kPlatformUser);
    EXPECT_EQ(sent.PhoneNo, "13900139000");
    EXPECT_EQ(sent.Passwd, "2222222");
    EXPECT_EQ(sent.ClientInfo.UserId, kUserId);

    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(dialogMessage(), "Account bound!");
    press(Key::Enter);
    frame();
    EXPECT_EQ(top(), base());
    (void)binding;
}

TEST_F(PhoneScreensTest, PasswordChangeSendsBothPasswordsAndItsOkLeavesWithOneExitSound) {
    auto* change = open<tq::MenuXiugaiBangding>();
    change->setzhanghao("13700137000");
    EXPECT_EQ(textOf("zhanghao"), "  13700137000");
    EXPECT_EQ(focusName(), "btnmima");
    enter("btnmima", "135790");
    enterAndCancel("btnnewmima", "1");
    EXPECT_EQ(change->getField(), tq::MenuXiugaiBangding::NewPassword);
    enter("btnnewmima", "135790");
    EXPECT_EQ(textOf("mima"), "  ******");
    EXPECT_EQ(textOf("newmima"), "  ******");
    server().answer(188, verdict<clubsim::transport::modifyPhonePwd::Response>(0));
    tap("btnqueding");
    settle();

    clubsim::transport::modifyPhonePwd::Request sent;
    ASSERT_EQ(server().count(188), 1u);
    ASSERT_TRUE(server().sent(188)[0].decode(sent));
    EXPECT_EQ(sent.PhoneNo, "13700137000");
    EXPECT_EQ(sent.OldPwd, "135790");
    EXPECT_EQ(sent.NewPwd, "135790");

    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(dialogMessage(), "Password changed!");
    const size_t before = sounds().size();
    press(Key::Enter);
    frame();
    EXPECT_EQ(top(), base());
    const std::vector<std::string> played = sounds();
    const std::vector<std::string> after(played.begin() + static_cast<long>(before), played.end());
    EXPECT_EQ(std::count(after.begin(), after.end(), "res/sounds/exit.mp3"), 1);
}

TEST_F(PhoneScreensTest, BindingAndPasswordChangeAnswerByResult) {
    struct Case {
        const char* screen;
        int code;
        int result;
        const char* box;
    };
    const Case cases[] = {
        {"binding", 186, 0, "Account bound!"},
        {"binding", 186, 64, "Account bound!"},
        {"binding", 186, -7, nullptr},
        {"change", 188, 1, "Password changed!"},
        {"change", 188, 64, "Password changed!"},
        {"change", 188, -7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.result));
        server().forgetSent();
        QuorvelLib::Scene* screen = nullptr;
        if (c.code == 186) {
            screen = open<tq::MenuBangding>();
            enter("btnzhanghao", "123456");
            enter("btnmima", "123456");
            server().answer(186, verdict<clubsim::transport::bindPhone::Response>(c.result, "Refused"));
        } else {
            auto* change = open<tq::MenuXiugaiBangding>();
            change->setzhanghao("123456");
            enter("btnmima", "123456");
            enter("btnnewmima", "654321");
            server().answer(188, verdict<clubsim::transport::modifyPhonePwd::Response>(c.result, "Refused"));
            screen = change;
        }
        tap("btnqueding");
        settle();
        EXPECT_EQ(server().count(84), c.result == 64 ? 1u : 0u);
        if (c.box) {
            ASSERT_NE(messageBox(), nullptr);
            EXPECT_EQ(dialogMessage(), c.box);
            press(Key::Enter);
        } else {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), "Refused");
            pressDialogButton(0);
            frame();
            EXPECT_EQ(top(), screen);
            press(Key::Back);
        }
        frame();
        settle();
        ASSERT_EQ(top(), base());
    }
}

}  // namespace
