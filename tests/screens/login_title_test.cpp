// The title screen: consent before start and phone login, the remembered login record with its
// password in protected storage, the automatic login, the layout by partner, the focus effects,
// the account cancellation and the exit question.
#include <gtest/gtest.h>

#include "getChampionshipSchedule_types.h"
#include "net/Iapmgr.h"
#include "platform/android/CredentialStore.h"
#include "platform/engine/Label.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/ui/Button.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/login/MenuLoginMain.h"
#include "screens/login/Menuyongzhiyin.h"
#include "tests/screens/LoginTest.h"
#include "ui/StandInScreen.h"

namespace {

using testsupport::Key;
using tq::MenuLoginMain;
namespace transport = clubsim::transport;

// The helpers prepare and inspect the two places that hold login data: the record file and the
// protected password entry. Tests that depend on stored consent write the record before
// openTitle(), because the title takes it over while it opens.
class LoginTitleTest : public testsupport::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // This id comes back as the GUID of the automatic login and of the ban request.
        Iapmgr::getme()->userId = "platform-user";
    }
    // The record is a list of three strings: phone account, password slot and consent flag, where
    // "1" means agreed. The borrowed response type serves only as a container for them. A failed
    // assertion here leaves this helper but not the calling test.
    static void writeRecord(const std::vector<std::string>& entries) {
        transport::getChampionshipSchedule::Response record;
        record.__set_Schedule(entries);
        ASSERT_TRUE(QuorvelLib::CCFileManager::serializeToFile(&record, MenuLoginMain::recordPath().c_str()));
    }
    // The result of the read is not checked; if the file is missing the list stays empty and the
    // caller's comparison fails.
    static std::vector<std::string> readRecord() {
        transport::getChampionshipSchedule::Response record;
        QuorvelLib::CCFileManager::deserializeFromFile(&record, MenuLoginMain::recordPath().c_str());
        return record.Schedule;
    }
    // An entry that does not exist gives nullopt, which lets a test tell a deleted password from
    // an empty one.
    static std::optional<std::string> storedPassword() {
        return android::CredentialStore::shared().get(MenuLoginMain::kPasswordEntry);
    }
    MenuLoginMain* openTitle() {
        title_ = open<MenuLoginMain>();
        return title_;
    }
    // The negative result makes the title treat the login as refused, so the game stays out of the
    // login flow.
    static transport::autoLogin::Response refusal() {
        transport::autoLogin::Response refused;
        refused.__set_Result(-1);
        return refused;
    }
    tq::StandInScreen* standInOnTop() { return dynamic_cast<tq::StandInScreen*>(top()); }

    MenuLoginMain* title_ = nullptr;
};

// Consent is decided first: without it both buttons open the consent screen, even with a valid
// account. After that, start logs in only if there is an active club and its server is listed;
// otherwise the account picker opens. Club 0 counts as active and -1 does not.
TEST_F(LoginTitleTest, ConsentDecidesWhatStartAndPhoneLoginOpen) {
    struct Case {
        const char* name;
        bool agreed;
        const char* button;
        int userId;
        int serverId;
        const char* opens;  // "consent", "autoLogin", "picker", "phone"
    };
    const std::vector<Case> cases = {
        {"start without consent", false, "btnStart", kUserId, 1, "consent"},
        {"phone login without consent", false, "btnLogin", kUserId, 1, "consent"},
        {"start", true, "btnStart", kUserId, 1, "autoLogin"},
        {"start of a club 0 on a listed server", true, "btnStart", 0, 1, "autoLogin"},
        {"start without an active club", true, "btnStart", -1, 1, "picker"},
        {"start on a server not listed", true, "btnStart", kUserId, 42, "picker"},
        {"phone login", true, "btnLogin", kUserId, 1, "phone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the removal, the consent written by an earlier case would still apply to one
        // that expects none.
        std::remove(MenuLoginMain::recordPath().c_str());
        if (c.agreed) writeRecord({"", "", "1"});
        // This is a reference into the store, so the ids set below are what the title finds when
        // it opens.
        auto& active = store().getAccountSystem().ActiveLoginInfo;
        active.__set_UserId(c.userId);
        active.__set_ServerId(static_cast<int16_t>(c.serverId));
        server().forgetSent();
        transport::autoLogin::Response refused;
        refused.__set_Result(-1);
        // The login is held so that the loading display and the request can be examined while the
        // answer is still outstanding.
        server().answerHeld(124, refused);
        openTitle();
        ASSERT_TRUE(tap(c.button));
        const std::string opens = c.opens;
        if (opens == "consent") {
            EXPECT_NE(dynamic_cast<tq::Menuyongzhiyin*>(top()), nullptr);
        } else if (opens == "autoLogin") {
            ASSERT_TRUE(untilHeld(1));
            EXPECT_EQ(server().count(124), 1u);
            EXPECT_TRUE(loadingShown());
            transport::autoLogin::Request sent = lastSent<transport::autoLogin::Request>(124);
            EXPECT_EQ(sent.UserId, c.userId);
            EXPECT_EQ(sent.GUID, "platform-user");
            EXPECT_EQ(sent.AccountToken, kAccountToken);
        } else if (opens == "picker") {
            EXPECT_TRUE(topIs(tq::ScreenType::MenuAccountEnter));
            EXPECT_EQ(standInOnTop()->calls(), std::vector<std::string>{"setRefreshAccounts 1"});
        } else {
            EXPECT_TRUE(topIs(tq::ScreenType::MenuDengLv));
        }
        // The consent screen, the picker and the phone login must open without any login request
        // having gone out.
        if (opens != "autoLogin") EXPECT_EQ(server().count(124), 0u);
        // Leave nothing waiting for the next case: the held login is answered with a refusal.
        server().http().releaseAll();
        settle();
        // Whatever screen the case opened is dropped here, which leaves the title alone on the
        // stack before the next case opens its own.
        QuorvelLib::Director::popAllAndRunWithScene(title_);
        frame();
        frame();
        server().forgetSent();
    }
}

// Agreeing changes three things together: the flag in memory, the record on disk and the highlight
// of the agreement button. Refusing later reverses all three, and the record is rewritten with "0"
// and not deleted.
TEST_F(LoginTitleTest, AgreeingWritesTheRecordAndHighlightsTheAgreementButton) {
    openTitle();
    // The flag is a character, '0' or '1', and not a bool. With no record on disk the title starts
    // at '0'.
    EXPECT_EQ(MenuLoginMain::m_yonghuxieyi, '0');
    ASSERT_TRUE(tap("btnStart"));
    ASSERT_TRUE(tap("btnTongyi"));
    frame();
    EXPECT_EQ(top(), title_);
    EXPECT_EQ(MenuLoginMain::m_yonghuxieyi, '1');
    EXPECT_EQ(readRecord(), (std::vector<std::string>{"", "", "1"}));
    auto* agreement = dynamic_cast<engine::ui::Button*>(find("btnXieyi", title_));
    ASSERT_NE(agreement, nullptr);
    EXPECT_TRUE(agreement->isHighlighted());

    // Refusing afterwards: the flag and the record go back to 0, start asks again.
    ASSERT_TRUE(tap("btnXieyi"));
    ASSERT_TRUE(tap("btnBuTongyi"));
    frame();
    EXPECT_EQ(MenuLoginMain::m_yonghuxieyi, '0');
    EXPECT_EQ(readRecord(), (std::vector<std::string>{"", "", "0"}));
    EXPECT_FALSE(agreement->isHighlighted());
    ASSERT_TRUE(tap("btnLogin"));
    EXPECT_NE(dynamic_cast<tq::Menuyongzhiyin*>(top()), nullptr);
}

// With false as first argument the function saves, with true it loads into the two strings. Saving
// splits the data: account and consent go to the record, whose middle entry stays empty, and the
// password goes to the credential store. Loading puts them together again.
TEST_F(LoginTitleTest, RememberedPasswordLivesOnlyInProtectedStorage) {
    MenuLoginMain::m_yonghuxieyi = '1';
    std::string account = "13800000000";
    std::string password = "pw-of-the-phone";
    ASSERT_TRUE(MenuLoginMain::loadorsaveYonghuxieyi(false, account, password));
    EXPECT_EQ(readRecord(), (std::vector<std::string>{"13800000000", "", "1"}));
    // The raw bytes of the file are searched, so the password would be found even outside the
    // entry where it is expected to be missing.
    EXPECT_EQ(savedFile("yonghuxieyi.bin").find("pw-of-the-phone"), std::string::npos);
    EXPECT_EQ(storedPassword(), std::optional<std::string>("pw-of-the-phone"));

    // The flag is reset so that the '1' expected after loading can only come from the record.
    MenuLoginMain::m_yonghuxieyi = '0';
    std::string loadedAccount, loadedPassword;
    ASSERT_TRUE(MenuLoginMain::loadorsaveYonghuxieyi(true, loadedAccount, loadedPassword));
    EXPECT_EQ(loadedAccount, "13800000000");
    EXPECT_EQ(loadedPassword, "pw-of-the-phone");
    EXPECT_EQ(MenuLoginMain::m_yonghuxieyi, '1');

    // The title screen sends them with the automatic login.
    server().answerHeld(124, refusal());
    openTitle();
    ASSERT_TRUE(tap("btnStart"));
    ASSERT_TRUE(untilHeld(1));
    const auto sent = lastSent<transport::autoLogin::Request>(124);
    EXPECT_EQ(sent.PhoneNo, "13800000000");
    EXPECT_EQ(sent.Passwd, "pw-of-the-phone");
    // The password travels in the request, but the captured log must not contain it.
    EXPECT_FALSE(logged("pw-of-the-phone"));
    server().http().releaseAll();
    settle();
}

// Consent needs a readable record with a third entry of exactly "1". Anything else gives '0', also
// when the flag was '1' before the call.
TEST_F(LoginTitleTest, RecordThatDoesNotReadCountsAsNoConsent) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        bool undecodable;
    };
    const std::vector<Case> cases = {
        {"two entries", {"138", ""}, false},
        {"empty flag", {"138", "", ""}, false},
        {"flag other than 1", {"138", "", "x"}, false},
        {"not a record", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.undecodable) {
            // The length is passed explicitly because the bytes contain zeros; built from the
            // pointer alone, the string would end at the first of them.
            writeFile(MenuLoginMain::recordPath(), std::string("\x0f\x00\x0a\x0b\x00\x00\x00\x09", 8));
        } else {
            writeRecord(c.entries);
        }
        MenuLoginMain::m_yonghuxieyi = '1';
        // The strings start filled so that the test can see them being cleared, not merely left
        // untouched.
        std::string account = "left over", password = "left over";
        MenuLoginMain::loadorsaveYonghuxieyi(true, account, password);
        EXPECT_EQ(MenuLoginMain::m_yonghuxieyi, '0');
        // Only records with fewer than three entries must clear both strings. The undecodable case
        // is included, as its entry list is empty. For the records with a bad flag, just the
        // consent is checked.
        if (c.entries.size() < 3) {
            EXPECT_EQ(account, "");
            EXPECT_EQ(password, "");
        }
    }
}

// Opening the title is enough to move the password; no button is pressed before the record is
// checked. Afterwards the middle entry is empty, the consent is unchanged, and the automatic login
// sends the password from protected storage.
TEST_F(LoginTitleTest, LegacyRecordWithAPasswordIsMovedToProtectedStorageAtLoad) {
    writeRecord({"13900000000", "legacy-pw", "1"});
    openTitle();
    EXPECT_EQ(readRecord(), (std::vector<std::string>{"13900000000", "", "1"}));
    EXPECT_EQ(storedPassword(), std::optional<std::string>("legacy-pw"));
    EXPECT_EQ(savedFile("yonghuxieyi.bin").find("legacy-pw"), std::string::npos);
    server().answerHeld(124, refusal());
    ASSERT_TRUE(tap("btnStart"));
    ASSERT_TRUE(untilHeld(1));
    EXPECT_EQ(lastSent<transport::autoLogin::Request>(124).Passwd, "legacy-pw");
    server().http().releaseAll();
    settle();
}

// A refusal clears the account in the record and deletes the stored password, but the flag stays
// "1", so the player is not asked for consent again. The account picker opens without a dialog,
// which means that the server's message is not shown in one.
TEST_F(LoginTitleTest, RefusedAutomaticLoginForgetsThePhoneCredentialsAndKeepsConsent) {
    MenuLoginMain::m_yonghuxieyi = '1';
    std::string account = "13800000000", password = "pw";
    MenuLoginMain::loadorsaveYonghuxieyi(false, account, password);
    // This is a copy, not a reference, so it still holds the old values when it is compared after
    // the refusal.
    const auto activeBefore = store().getAccountSystem().ActiveLoginInfo;
    transport::autoLogin::Response refused;
    refused.__set_Result(-1);
    refused.__set_Message("wrong password");
    server().answer(124, refused);
    openTitle();
    ASSERT_TRUE(tap("btnStart"));
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(topIs(tq::ScreenType::MenuAccountEnter));
    EXPECT_EQ(readRecord(), (std::vector<std::string>{"", "", "1"}));
    EXPECT_EQ(storedPassword(), std::nullopt);
    EXPECT_TRUE(store().getAccountSystem().ActiveLoginInfo == activeBefore);
}

// Result 64 is accepted as a success here too. The count of 124 reaches 2 because the title sends
// the first login and the flow the second.
TEST_F(LoginTitleTest, AcceptedAutomaticLoginHandsOverToTheLoginFlow) {
    writeRecord({"", "", "1"});
    transport::autoLogin::Response flagged;
    flagged.__set_Result(64);
    server().answer(124, flagged);
    openTitle();
    ASSERT_TRUE(tap("btnStart"));
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuLoginFlow*>(top()) != nullptr; }));
    // The flow logs in again itself; the overlay was asked for the achievement check.
    ASSERT_TRUE(stepUntil([this] { return server().count(124) == 2; }));
    EXPECT_GE(server().count(84), 1u);
    settle();
    stepUntil([this] { return topIs(tq::ScreenType::MenuMain); });
}

// Partner "101" gets its own layout without btnLZhuxiao, while an empty id and "7" share the
// ordinary one. The order in which buttons are registered is read from the focus as the Down key
// moves it.
TEST_F(LoginTitleTest, LayoutFollowsThePartnerAndRegistersItsButtonsInOrder) {
    struct Case {
        std::string bossId;
        std::string layout;
        std::vector<std::string> focus;
    };
    const std::vector<Case> cases = {
        {"", MenuLoginMain::kLayout, {"btnStart", "btnLogin", "btnLZhuxiao", "btnXieyi"}},
        {"7", MenuLoginMain::kLayout, {"btnStart", "btnLogin", "btnLZhuxiao", "btnXieyi"}},
        {"101", MenuLoginMain::kPartnerLayout, {"btnStart", "btnLogin", "btnXieyi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossId);
        // The partner id has to be set before the title opens, because the layout is chosen then.
        Iapmgr::getme()->bossId = c.bossId;
        openTitle();
        EXPECT_EQ(title_->getLayoutFile(), c.layout);
        std::vector<std::string> order{focusName()};
        // The starting focus is already in the list, so one key press fewer than there are buttons
        // is needed, for example three for four buttons.
        for (size_t i = 1; i < c.focus.size(); ++i) {
            press(Key::Down);
            order.push_back(focusName());
        }
        EXPECT_EQ(order, c.focus);
        press(Key::Up);
        // One step up from the last button reaches the one before it: btnLZhuxiao in the ordinary
        // layout, btnLogin in the partner layout.
        EXPECT_EQ(focusName(), c.focus[c.focus.size() - 2]);
        int effects = 0;
        for (const char* name : {"btnStart", "btnLogin", "btnLZhuxiao"}) {
            engine::Node* button = find(name, title_);
            // The focus effect is the child with tag 0. The null check matters for the partner
            // layout, where btnLZhuxiao does not exist and two effects remain.
            if (button && dynamic_cast<engine::SkeletonAnimation*>(button->getChildByTag(0))) ++effects;
        }
        EXPECT_EQ(effects, c.bossId == "101" ? 2 : 3);
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(LoginTitleTest, FocusEffectShowsOnTheFocusedButtonAndTheAgreementButtonPulses) {
    openTitle();
    // Use this only with buttons that carry an effect child; neither lookup is checked for null.
    auto effectShown = [this](const char* name) { return find(name, title_)->getChildByTag(0)->isVisible(); };
    frame();
    EXPECT_TRUE(effectShown("btnStart"));
    EXPECT_FALSE(effectShown("btnLogin"));
    auto* start = dynamic_cast<engine::SkeletonAnimation*>(find("btnStart", title_)->getChildByTag(0));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getCurrent(0)->animation, "animation");
    EXPECT_TRUE(start->getCurrent(0)->loop);
    EXPECT_EQ(start->getPosition(), engine::Vec2(199, 64));
    press(Key::Right);
    frame();
    EXPECT_FALSE(effectShown("btnStart"));
    EXPECT_TRUE(effectShown("btnLogin"));

    engine::Node* agreement = find("btnXieyi", title_);
    // The focus is on btnLogin at this point, so the first press reaches btnLZhuxiao and the
    // second the agreement button.
    press({Key::Down, Key::Down});
    EXPECT_EQ(focusName(), "btnXieyi");
    frame();
    // The agreement button shows its focus by a running scale action. It must be exactly one, and
    // it must be gone once the focus leaves, or repeated visits would pile up actions.
    EXPECT_EQ(agreement->getNumberOfRunningActions(), 1u);
    wait(0.5);
    EXPECT_GT(agreement->getScale(), 1.0f);
    press(Key::Up);
    frame();
    EXPECT_EQ(agreement->getNumberOfRunningActions(), 0u);
    // No focus pointer on this screen.
    EXPECT_EQ(title_->getPointer(), nullptr);
}

// Two confirmations are involved: the first sends the ban, and the second, shown after the answer,
// ends the game. The request names the platform user by GUID and carries -1 as its own UserId,
// while the club's id appears only in the client info.
TEST_F(LoginTitleTest, AccountCancellationAsksThenBansThePlatformUserAndEndsTheGame) {
    openTitle();
    ASSERT_TRUE(tap("btnLZhuxiao"));
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", messageBox()), "Close this account? You cannot log in with it afterwards!");
    ASSERT_TRUE(tap("btnOk"));
    ASSERT_TRUE(stepUntil([this] { return server().count(9) == 1; }));
    const auto ban = lastSent<transport::banUser::Request>(9);
    EXPECT_EQ(ban.UserId, -1);
    EXPECT_EQ(ban.GUID, "platform-user");
    EXPECT_EQ(ban.GType, 0);
    EXPECT_EQ(ban.Token, "");
    EXPECT_EQ(ban.ClientInfo.UserId, kUserId);
    settle();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", messageBox()), "Account closed!");
    ASSERT_TRUE(tap("btnOk"));
    frame();
    EXPECT_TRUE(logged("exit game"));
}

// The focus starts on btnBack, so pressing Enter straight away returns to the title and does not
// end the game.
TEST_F(LoginTitleTest, BackKeyAsksWhetherToLeaveWithTheFocusOnCancel) {
    openTitle();
    press(Key::Back);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", messageBox()), "Quit the game?");
    EXPECT_EQ(focusName(), "btnBack");
    press(Key::Enter);
    EXPECT_EQ(top(), title_);
    EXPECT_FALSE(logged("exit game"));
}

TEST_F(LoginTitleTest, RecordNumberShowsOnlyWhenThePlatformGivesOne) {
    openTitle();
    EXPECT_EQ(find("beiAnHao", title_), nullptr);
    QuorvelLib::Director::popScene();
    frame();
    // The number is set between the two openings, because the title creates the label while it
    // opens. Without a number there is no label node at all, not an empty one.
    Iapmgr::getme()->BeiAnHao = "Record 12345";
    openTitle();
    auto* label = dynamic_cast<engine::Label*>(find("beiAnHao", title_));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Record 12345");
    EXPECT_EQ(label->getPosition(), engine::Vec2(20, 20));
    // With the anchor at (0, 0), the position (20, 20) is that of the label's lower left corner,
    // whatever the length of the text.
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0));
}

}  // namespace
