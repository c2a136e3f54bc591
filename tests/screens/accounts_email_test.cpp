// The e-mail screen: the active login's account read without changing the store, the
// verification request for an address not verified yet (whose answer lowers the loading
// panel), and the dialog answer that closes two screens.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "checkMailVerify_types.h"
#include "net/Server.h"
#include "screens/login/MenuBindEmail.h"
#include "tests/screens/accounts_fixture.h"

namespace {

using testsupport::Key;
using tq::MenuBindEmail;

// Drives MenuBindEmail against the in-process server: a stored account is opened in the screen,
// checkMail sends request 119 when the address is unverified, and the web lock count and the
// loading panel follow the request until its answer or its loss. Held and failed answers let the
// tests look at the state while a call is still out. The account must be stored under the
// harness's active login, because the screen finds it by that key. The last tests cover closing:
// by dialog answer and by the back key.
class EmailTest : public accountstest::AccountsTest {
protected:
    // The harness's active login belongs to this account.
    static constexpr const char* kAccount = "account-of-the-test-user";

    // The order matters: the server address goes into the store, the URLs are rebuilt from it, and
    // only then are the rebuilt URLs given to the harness for routing.
    void SetUp() override {
        AccountsTest::SetUp();
        // The account service on the harness's server too.
        store().setQvrAccountServer(server().base());
        tq::Server::sharedServer()->refreshUrls();
        server().routeCalls(tq::Server::sharedServer()->getUrls());
    }

    // storeAccount replaces the whole record, so the mail fields are set afterwards, through a
    // reference to the stored record.
    void storeMail(bool verified) {
        storeAccount(kAccount, 3, "token-of-the-account");
        auto& account = store().getAccountSystem().Accounts[kAccount];
        account.__set_Email("club@example.org");
        account.__set_HasEmailVerified(verified);
    }
};

TEST_F(EmailTest, UnverifiedAddressIsCheckedAndItsAnswerLowersTheLoadingPanel) {
    storeMail(false);
    auto* mail = open<MenuBindEmail>();
    EXPECT_FALSE(MenuBindEmail::getEmailVerified());
    // Holding the answer keeps the request in flight, so the lock count of 1 and the raised panel
    // can be observed before releaseAll lets it finish.
    server().answerHeld(119, clubsim::transport::checkMailVerify::Response());
    mail->checkMail();
    EXPECT_EQ(mail->getEmailText(), "club@example.org");
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(mail->getWebLockCount(), 1);
    server().http().releaseAll();
    settle();
    EXPECT_EQ(mail->getWebLockCount(), 0);
    EXPECT_FALSE(loadingShown());

    ASSERT_EQ(server().count(119), 1u);
    clubsim::transport::checkMailVerify::Request sent;
    ASSERT_TRUE(server().sent(119)[0].decode(sent));
    EXPECT_EQ(sent.Name, kAccount);
    EXPECT_EQ(sent.Token, "token-of-the-account");
}

// Two checks raise the lock count to 2. One fails and brings it to 1, which must leave the panel
// up; the released answer brings it to 0 and lowers it.
TEST_F(EmailTest, LostAnswerKeepsThePanelUpForAnotherCheckInFlight) {
    storeMail(false);
    auto* mail = open<MenuBindEmail>();
    server().failNext(119);
    server().answerHeld(119, clubsim::transport::checkMailVerify::Response());
    mail->checkMail();
    mail->checkMail();
    ASSERT_TRUE(untilHeld(1));
    // The failed check's answer comes in its own time; the held one is still out.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls in real time, since the failure arrives independently of the frames. The 20-second
    // limit turns a missing answer into a failed expectation below instead of a hang.
    while (mail->getWebLockCount() != 1 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame(0);
    }
    EXPECT_EQ(mail->getWebLockCount(), 1);
    EXPECT_TRUE(loadingShown());
    server().http().releaseAll();
    settle();
    EXPECT_EQ(mail->getWebLockCount(), 0);
    EXPECT_FALSE(loadingShown());
}

TEST_F(EmailTest, VerifiedAddressSendsNothing) {
    storeMail(true);
    auto* mail = open<MenuBindEmail>();
    EXPECT_TRUE(MenuBindEmail::getEmailVerified());
    mail->checkMail();
    settle();
    EXPECT_EQ(server().count(119), 0u);
    EXPECT_FALSE(loadingShown());
}

// No account is stored here, so each read must cope with a missing entry. The emptiness check at
// the end would catch a lookup through operator[], which inserts what it doesn't find.
TEST_F(EmailTest, MissingAccountReadsAsEmptyAndIsNotCreated) {
    auto* mail = open<MenuBindEmail>();
    EXPECT_EQ(MenuBindEmail::getCurrentAccount(), nullptr);
    EXPECT_FALSE(MenuBindEmail::getEmailVerified());
    mail->getEmail();
    EXPECT_EQ(mail->getEmailText(), "");
    server().failNext(119);
    mail->checkMail();
    settle();
    EXPECT_TRUE(store().getAccountSystem().Accounts.empty());
    clubsim::transport::checkMailVerify::Request sent;
    ASSERT_EQ(server().count(119), 1u);
    ASSERT_TRUE(server().sent(119)[0].decode(sent));
    EXPECT_EQ(sent.Token, "");
    EXPECT_EQ(mail->getWebLockCount(), 0) << "a lost answer takes its step once";
}

// With the base screen and one mail screen, answer 0 closes nothing. With a second mail screen on
// top, answer 1 keeps all three, while answer 0 removes both mail screens and leaves the base.
TEST_F(EmailTest, DialogZeroClosesTwoScreensWhenThreeAreStacked) {
    auto* alone = open<MenuBindEmail>();
    alone->SolveConfirmDialogResult(0, 10, 0);
    frame();
    EXPECT_EQ(top(), alone) << "two screens only: nothing is closed";

    auto* over = open<MenuBindEmail>();
    over->SolveConfirmDialogResult(1, 10, 0);
    frame();
    EXPECT_EQ(top(), over);
    over->SolveConfirmDialogResult(0, 10, 0);
    frame();
    EXPECT_EQ(top(), base());
}

TEST_F(EmailTest, BackClosesTheScreenWithoutASound) {
    open<MenuBindEmail>();
    // Counted after opening, so only a sound from the back key could change the number.
    const size_t before = sounds().size();
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), base());
    EXPECT_EQ(sounds().size(), before);
}

}  // namespace
