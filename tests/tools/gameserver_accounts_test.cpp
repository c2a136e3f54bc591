// The stand-in's account calls over loopback: the clubs of a stored account, of the platform
// user and of a phone account from another device; binding a new club to an account; binding a
// phone account, its lookup and its password change, with passwords kept out of the log and the
// state; the e-mail check's answer.
#include "tests/tools/gameserver_fixture.h"

#include <fstream>
#include <sstream>

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

// The two ids must differ: kOtherDevice gets no club of its own in any test here, so clubs listed
// for it can only come through a phone account.
constexpr const char* kPlatformUser = "platform-user-7";
constexpr const char* kOtherDevice = "platform-user-8";

// Each helper fills one request and returns the decoded answer or its Result, so a test can chain
// calls and compare codes. Refusals are returned, not asserted, because several tests expect them.
class AccountCallsTest : public ServerTest {
protected:
    // A new club of the platform user on the server; its account token.
    std::string quickStart(const std::string& uuid, int16_t serverId, int32_t* userIdOut = nullptr) {
        ts::quickStart::Request start;
        start.__set_ServerId(serverId);
        start.__set_UUID(uuid);
        const auto created = call<123>(start);
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot stand in a function
        // that returns a value. After a failure the caller still gets whatever token came back.
        EXPECT_EQ(created.Result, 0);
        if (userIdOut) *userIdOut = created.UserId;
        return created.AccountToken;
    }
    // The account list as the platform user asks for it: its id as GUID and token.
    ts::getAccountUserList::Response platformClubs(const std::string& uuid, const std::string& phone = "",
                                                   const std::string& password = "") {
        // The same id goes in as GUID and as token. With the default arguments the phone number
        // and password are sent empty, which asks for the platform user's own clubs.
        ts::getAccountUserList::Request request;
        request.__set_GUID(uuid);
        request.__set_Token(uuid);
        request.__set_ReadOnly(true);
        request.__set_PhoneNo(phone);
        request.__set_Passwd(password);
        return call<125>(request);
    }
    ts::getAccountUserList::Response accountClubs(const std::string& token) {
        ts::getAccountUserList::Request request;
        // The GUID is fixed, so the token alone decides between the account's clubs and a refusal.
        request.__set_GUID("demo-account");
        request.__set_Token(token);
        return call<125>(request);
    }
    int bindPhone(const std::string& uuid, const std::string& phone, const std::string& password) {
        ts::bindPhone::Request request;
        request.__set_GUID(uuid);
        request.__set_PhoneNo(phone);
        request.__set_Passwd(password);
        return call<186>(request).Result;
    }
    int changePassword(const std::string& phone, const std::string& old, const std::string& fresh) {
        ts::modifyPhonePwd::Request request;
        request.__set_PhoneNo(phone);
        request.__set_OldPwd(old);
        request.__set_NewPwd(fresh);
        return call<188>(request).Result;
    }
    static std::set<int32_t> idsOf(const ts::getAccountUserList::Response& answer) {
        std::set<int32_t> ids;
        // The list is keyed by club id. A set lets the tests compare the exact membership, so both
        // a missing and an extra club fail.
        for (const auto& entry : answer.LoginInfoList) ids.insert(entry.first);
        return ids;
    }
};

TEST_F(AccountCallsTest, PlatformUserAndPhoneAccountListTheSameClubs) {
    int32_t first = 0, second = 0;
    quickStart(kPlatformUser, 1, &first);
    quickStart(kPlatformUser, 2, &second);

    const auto mine = platformClubs(kPlatformUser);
    EXPECT_EQ(mine.Result, 0);
    EXPECT_EQ(idsOf(mine), (std::set<int32_t>{first, second}));
    // The club of the second quick start keeps its own server id, though both clubs are in one
    // list.
    EXPECT_EQ(mine.LoginInfoList.at(second).ServerId, 2);
    EXPECT_TRUE(mine.LoginInfoList.at(first).GameToken.empty()) << "no game token goes back";

    const auto none = platformClubs(kOtherDevice);
    // An account without clubs answers 1, distinct from -1 for a refused phone login and -5 for a
    // wrong token.
    EXPECT_EQ(none.Result, 1) << "no clubs";
    EXPECT_TRUE(none.LoginInfoList.empty());

    ASSERT_EQ(bindPhone(kPlatformUser, "13800138000", "654321"), 0);
    // The same device got no clubs just above, so these two are found by the number and password,
    // not by its id.
    const auto byPhone = platformClubs(kOtherDevice, "13800138000", "654321");
    EXPECT_EQ(byPhone.Result, 0);
    EXPECT_EQ(idsOf(byPhone), (std::set<int32_t>{first, second}));

    struct Refused {
        const char* phone;
        const char* password;
    };
    // One wrong digit, no password, and an unbound number with a password valid for another. All
    // three answer the same -1, so Result does not tell an unknown number from a wrong password.
    for (const Refused& r :
         {Refused{"13800138000", "654320"}, Refused{"13800138000", ""}, Refused{"13900139000", "654321"}}) {
        SCOPED_TRACE(std::string(r.phone) + " / " + r.password);
        const auto refused = platformClubs(kOtherDevice, r.phone, r.password);
        EXPECT_EQ(refused.Result, -1);
        EXPECT_TRUE(refused.LoginInfoList.empty());
    }
}

TEST_F(AccountCallsTest, StoredAccountsAreAskedWithTheirToken) {
    const auto demo = accountClubs("demo-account-token");
    EXPECT_EQ(demo.Result, 0);
    EXPECT_EQ(idsOf(demo), std::set<int32_t>{1001});
    EXPECT_EQ(demo.LoginInfoList.at(1001).AccountId, "demo-account");
    // An unknown and an empty token get the same code.
    EXPECT_EQ(accountClubs("not-a-token").Result, -5);
    EXPECT_EQ(accountClubs("").Result, -5);
}

TEST_F(AccountCallsTest, PhoneAccountIsBoundOncePerNumberAndUserAndFoundByTheUser) {
    ts::getPhoneByUUID::Request lookup;
    lookup.__set_GUID(kPlatformUser);
    EXPECT_EQ(call<189>(lookup).PhoneNo, "");

    // Three refusals, each with one bad value: a five-digit number, a five-digit password, an
    // empty user id. They must leave nothing behind, since the next bind uses the same number and
    // user and expects 0.
    EXPECT_EQ(bindPhone(kPlatformUser, "12345", "654321"), -1);
    EXPECT_EQ(bindPhone(kPlatformUser, "13800138000", "65432"), -1);
    EXPECT_EQ(bindPhone("", "13800138000", "654321"), -1);
    ASSERT_EQ(bindPhone(kPlatformUser, "13800138000", "654321"), 0);
    EXPECT_EQ(bindPhone(kOtherDevice, "13800138000", "111111"), -3) << "the number is taken";
    EXPECT_EQ(bindPhone(kPlatformUser, "13900139000", "111111"), -3) << "the user has a number";

    const auto found = call<189>(lookup);
    EXPECT_EQ(found.Result, 0);
    EXPECT_EQ(found.PhoneNo, "13800138000");
    // The refused bind of the taken number must not have given this user a number.
    lookup.__set_GUID(kOtherDevice);
    EXPECT_EQ(call<189>(lookup).PhoneNo, "");
}

TEST_F(AccountCallsTest, PasswordChangeNeedsTheOldPasswordAndKeepsPasswordsOutOfLogAndState) {
    // The phone account needs a club: without one the login with the new password below would
    // answer 1 instead of 0.
    quickStart(kPlatformUser, 1);
    ASSERT_EQ(bindPhone(kPlatformUser, "13800138000", "654321"), 0);
    // A wrong old password, an unbound number and a three-digit new password are refused in turn.
    // The change after them still succeeds with 654321, which shows that none of them altered the
    // password.
    EXPECT_EQ(changePassword("13800138000", "000000", "777777"), -1);
    EXPECT_EQ(changePassword("13900139000", "654321", "777777"), -1);
    EXPECT_EQ(changePassword("13800138000", "654321", "777"), -1);
    ASSERT_EQ(changePassword("13800138000", "654321", "777777"), 0);
    EXPECT_EQ(platformClubs(kOtherDevice, "13800138000", "654321").Result, -1);
    EXPECT_EQ(platformClubs(kOtherDevice, "13800138000", "777777").Result, 0);
    EXPECT_EQ(changePassword("13800138000", "777777", "777777"), 0) << "the same password again";

    // The scan comes after the binding, the changes and the logins, so both passwords have already
    // travelled in several kinds of request.
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find("654321"), std::string::npos) << line;
        EXPECT_EQ(line.find("777777"), std::string::npos) << line;
    }
    // The store keeps the phone account, and no password in any byte of its files.
    EXPECT_NE(savedState().find("13800138000"), std::string::npos);
    // Finding the number first shows that the bytes were really read and hold plain text.
    // Otherwise the password search could pass on an empty string.
    const std::string stored = storedBytes();
    EXPECT_NE(stored.find("13800138000"), std::string::npos);
    for (const char* password : {"654321", "777777"}) EXPECT_EQ(stored.find(password), std::string::npos);

    // A new server over the same state keeps the phone account.
    startServer();
    // The changed password must still be accepted after the restart, although its text is not in
    // the files.
    EXPECT_EQ(platformClubs(kOtherDevice, "13800138000", "777777").Result, 0);
}

TEST_F(AccountCallsTest, NewClubIsBoundToAnAccountWhoseTokenIsGiven) {
    int32_t club = 0;
    quickStart(kPlatformUser, 1, &club);
    ASSERT_EQ(accountClubs("demo-account-token").Result, 0);  // the demo account is in use

    // One request is reused and its setters overwrite single fields, so each refusal has one
    // cause: first a wrong token for an existing club, then an unknown club with the right token.
    ts::bindUser::Request bind;
    bind.__set_UserId(club);
    bind.__set_GUID("demo-account");
    bind.__set_GType(5);
    bind.__set_Token("wrong-token");
    EXPECT_EQ(call<115>(bind).Result, -5);
    bind.__set_UserId(999999);
    bind.__set_Token("demo-account-token");
    EXPECT_EQ(call<115>(bind).Result, -1);
    bind.__set_UserId(club);
    ASSERT_EQ(call<115>(bind).Result, 0);

    EXPECT_EQ(idsOf(accountClubs("demo-account-token")), (std::set<int32_t>{1001, club}));
    EXPECT_EQ(platformClubs(kPlatformUser).Result, 1) << "the club left the platform user's account";

    // A club of a stored account is not taken by another account.
    const std::string platformToken = quickStart(kPlatformUser, 2);
    ts::getAccountUserList::Request mine;
    mine.__set_GUID(kPlatformUser);
    mine.__set_Token(kPlatformUser);
    const auto platformAccount = call<125>(mine);
    // Exactly one entry: the moved club is gone, and begin() below may be dereferenced.
    ASSERT_EQ(platformAccount.LoginInfoList.size(), 1u);
    ts::bindUser::Request takeOver;
    takeOver.__set_UserId(1001);
    // The account id is read from the server's list and paired with that account's own token, so
    // the club already belonging to a stored account is what gets refused.
    takeOver.__set_GUID(platformAccount.LoginInfoList.begin()->second.AccountId);
    takeOver.__set_Token(platformToken);
    EXPECT_EQ(call<115>(takeOver).Result, -3);
    EXPECT_EQ(idsOf(accountClubs("demo-account-token")), (std::set<int32_t>{1001, club}));
}

TEST_F(AccountCallsTest, MailCheckAnswersThatNoAddressIsVerified) {
    ts::checkMailVerify::Request request;
    request.__set_Name("demo-account");
    request.__set_Token("demo-account-token");
    // Sent through the screen directly, so that the test can check the raw answer and decode its
    // body itself.
    screen->sendBinaryRequestone(119, &request, nullptr);
    const Answer answer = waitFor(119);
    ASSERT_TRUE(answer.succeeded);
    ts::checkMailVerify::Response decoded;
    ASSERT_TRUE(Thriftserialize::deserialize(&decoded, answer.body.data(), int(answer.body.size())));
    // Result 0 only says that the call was answered; whether the address is verified is told by
    // the separate flag.
    EXPECT_EQ(decoded.Result, 0);
    EXPECT_FALSE(decoded.EmailVerified);
}

}  // namespace
}  // namespace gameservertest
