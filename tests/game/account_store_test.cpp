/*
 * Exercises the account list from adding a club, through saving, refreshing, login and logout, to
 * loading it back after a restart. The list travels two ways on a save: the record goes to the
 * accountsystem file with its tokens blanked, and the tokens go to the credential store. A load
 * joins the two again. The tests therefore look at three places: the live store, the raw file
 * bytes and the credential entries. After restart() the account list has to be loaded with
 * loadConfig() before a test reads it, as restart() does not do so.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "framework/CCFileManager.h"
#include "game/AccountScreens.h"
#include "game/GlobalData.h"
#include "net/Server.h"
#include "platform/android/CredentialStore.h"
#include "tests/game/StoreFiles.h"

namespace {

using clubsim::transport::getAccountUserList::AccountRecord;
using clubsim::transport::getAccountUserList::AccountSystem;
using clubsim::transport::getAccountUserList::LoginInfo;
using storetest::bytesOf;
using storetest::recordOf;

// Stands in for the login screens, which are built later: records what the store opened.
class RecordingScreens : public tq::AccountScreens {
public:
    // Answers true so that the store takes the screen as opened. The two texts keep the popAll
    // argument visible: login(chosen, true) must leave "login flow, only scene".
    bool openAutoLogin(bool popAll) override {
        opened.push_back(popAll ? "login flow, only scene" : "login flow, replacing");
        return true;
    }
    bool openAccountPicker() override {
        opened.push_back("account picker");
        return true;
    }
    // Kept in call order. Tests that compare the whole list also prove that no second screen was
    // opened.
    std::vector<std::string> opened;
};

// The display fields follow from the user id, so a check can tell clubs apart: club 7 gets "club
// 7", "p7.png" and profile id 10007. GType is left at its default, because login has to take it
// from the account.
LoginInfo club(int32_t userId, const std::string& account, const std::string& token, int16_t server = 1) {
    LoginInfo info;
    info.UserId = userId;
    info.AccountId = account;
    info.GameToken = token;
    info.ServerId = server;
    info.UserName = "club " + std::to_string(userId);
    info.Profile = "p" + std::to_string(userId) + ".png";
    info.ProfileId = 10000 + userId;
    return info;
}

// Leaves Users empty; clubs come in through addAccountUser or are put in by the test. The GUID is
// also the key the account is stored under.
AccountRecord account(const std::string& guid, const std::string& token, int32_t type = 2) {
    AccountRecord record;
    record.GUID = guid;
    record.Token = token;
    record.GType = type;
    return record;
}

// restart() does not run this SetUp again. A test that restarts loads the configuration itself and
// can't count on the server entry or the screens installed here.
class AccountStoreTest : public storetest::StoreFilesTest {
protected:
    // Server 1 is the default of club(), so logging in to such a club finds a host. Any other id,
    // such as the 42 used further down, counts as unlisted.
    void SetUp() override {
        StoreFilesTest::SetUp();
        store->loadConfig();
        tq::AccountScreens::install(&screens);
        clubsim::transport::getServerList::ServerInfo server;
        server.Id = 1;
        server.Host = "http://game1.test";
        store->getId2ServerList()[1] = server;
    }

    // Goes through the store pointer on each call, since restart() assigns that pointer anew. A
    // reference kept from before a restart should not be relied on afterwards.
    AccountSystem& accounts() { return store->getAccountSystem(); }
    // The bytes as they lie on disk, frame included. Comparing them before and after a call shows
    // whether the call changed the file.
    std::string fileBytes() const { return readSave("accountsystem"); }
    // Takes off the frame of a checked copy before decoding. A frame that doesn't check fails the
    // test here.
    AccountSystem onDisk() const { return recordOf<AccountSystem>(fileBytes()); }

    // Adds account "g1" with clubs 5 and 6 and account "g2" with club 7.
    void addTwoAccounts() {
        AccountRecord first = account("g1", "account-token-g1");
        LoginInfo five = club(5, "g1", "game-token-5");
        LoginInfo six = club(6, "g1", "game-token-6");
        store->addAccountUser(first, five);
        // Built anew because addAccountUser changes its account argument: for a GUID already
        // stored, it replaces the argument's clubs with the stored ones.
        first = account("g1", "account-token-g1");
        store->addAccountUser(first, six);
        AccountRecord second = account("g2", "account-token-g2", 3);
        LoginInfo seven = club(7, "g2", "game-token-7");
        store->addAccountUser(second, seven);
    }

    // A plain substring search is enough, as the binary protocol writes a string's characters
    // unchanged after its length. A token left in any field would be found, whichever field it
    // was.
    void expectNoTokenIn(const std::string& bytes, const std::vector<std::string>& tokens) {
        for (const std::string& token : tokens) {
            EXPECT_EQ(bytes.find(token), std::string::npos) << token << " reached the file";
        }
    }

    RecordingScreens screens;
};

TEST_F(AccountStoreTest, AddedAccountsAreSavedWithoutTheirTokens) {
    addTwoAccounts();
    // The default token and the active login hold tokens outside the account map, so blanking only
    // the accounts and their clubs would still leak these two. They are set after addTwoAccounts,
    // whose own saves therefore don't cover them.
    accounts().DefaultAccountToken = "default-token";
    accounts().ActiveLoginInfo = club(5, "g1", "game-token-5");
    ASSERT_TRUE(store->saveAccountSystem());

    const std::string bytes = fileBytes();
    expectNoTokenIn(bytes, {"account-token-g1", "account-token-g2", "game-token-5", "game-token-6",
                            "game-token-7", "default-token"});
    const AccountSystem saved = onDisk();
    ASSERT_EQ(saved.Accounts.size(), 2u);
    EXPECT_EQ(saved.Accounts.at("g1").Users.size(), 2u);
    EXPECT_EQ(saved.Accounts.at("g1").Users.at(6).UserName, "club 6") << "everything else is in the file";
    EXPECT_EQ(saved.ActiveLoginInfo.UserId, 5);
    EXPECT_EQ(saved.Accounts.at("g1").Token, "");

    // The live store keeps its tokens.
    EXPECT_EQ(accounts().Accounts.at("g1").Token, "account-token-g1");
    // Blanking must happen on a copy. If the save emptied the live record, the next request would
    // go out without a token.
    EXPECT_EQ(accounts().Accounts.at("g1").Users.at(6).GameToken, "game-token-6");
    EXPECT_EQ(accounts().ActiveLoginInfo.GameToken, "game-token-5");
}

// The file holds no tokens, so each value found after the restart must have come from the
// credential store. The client info is checked as well, because it takes its token and account
// from the active login.
TEST_F(AccountStoreTest, TokensSurviveARestartThroughTheCredentialStore) {
    addTwoAccounts();
    accounts().DefaultAccountToken = "default-token";
    accounts().ActiveLoginInfo = club(7, "g2", "game-token-7");
    ASSERT_TRUE(store->saveAccountSystem());

    restart();
    store->loadConfig();
    EXPECT_EQ(accounts().Accounts.at("g1").Token, "account-token-g1");
    EXPECT_EQ(accounts().Accounts.at("g2").Token, "account-token-g2");
    EXPECT_EQ(accounts().Accounts.at("g1").Users.at(5).GameToken, "game-token-5");
    EXPECT_EQ(accounts().Accounts.at("g2").Users.at(7).GameToken, "game-token-7");
    EXPECT_EQ(accounts().ActiveLoginInfo.GameToken, "game-token-7");
    EXPECT_EQ(accounts().DefaultAccountToken, "default-token");
    EXPECT_EQ(store->makeClientInfo().Token, "game-token-7");
    EXPECT_EQ(store->makeClientInfo().AccountId, "g2");
}

// Adding to a known GUID merges two ways: token, type and nickname come from the argument, while
// the club list stays the stored one and only the given club is put into it. From stored clubs 5
// and 6, an argument holding 99 and the added club 6, the result is 5 and the renamed 6.
TEST_F(AccountStoreTest, AddingToAStoredAccountKeepsItsClubs) {
    addTwoAccounts();
    AccountRecord again = account("g1", "account-token-new", 4);
    again.NickName = "Nick";
    // A club only the argument knows. It must not enter the stored list, and it is gone from the
    // argument afterwards.
    again.Users[99] = club(99, "g1", "stale");
    LoginInfo six = club(6, "g1", "game-token-6b");
    six.UserName = "renamed";
    store->addAccountUser(again, six);

    const AccountRecord& stored = accounts().Accounts.at("g1");
    EXPECT_EQ(stored.Token, "account-token-new");
    EXPECT_EQ(stored.GType, 4);
    EXPECT_EQ(stored.NickName, "Nick");
    ASSERT_EQ(stored.Users.size(), 2u) << "the stored club list survives";
    EXPECT_EQ(stored.Users.at(6).UserName, "renamed");
    EXPECT_EQ(stored.Users.at(5).GameToken, "game-token-5");
    EXPECT_EQ(again.Users.count(99), 0u) << "the argument's clubs were replaced by the stored ones";
    EXPECT_EQ(onDisk().Accounts.at("g1").NickName, "Nick") << "adding saves";
}

// Club 5 exists under both accounts. "b" is added first, so finding the one in "a" shows that key
// order decides and not the order of adding.
TEST_F(AccountStoreTest, LookUpTakesTheFirstAccountByGuid) {
    AccountRecord b = account("b", "token-b");
    LoginInfo inB = club(5, "b", "game-b");
    store->addAccountUser(b, inB);
    AccountRecord a = account("a", "token-a");
    LoginInfo inA = club(5, "a", "game-a");
    store->addAccountUser(a, inA);

    LoginInfo* found = store->getLoginInfoByUserId(5);
    ASSERT_NE(found, nullptr);
    // Compares addresses: the result points into the live map, so a change made through it changes
    // the stored club. An unknown id gives null.
    EXPECT_EQ(found, &accounts().Accounts.at("a").Users.at(5));
    EXPECT_EQ(store->getLoginInfoByUserId(6), nullptr);

    // The save brings the first account's entry up to date from the active login only.
    accounts().ActiveLoginInfo = club(5, "a", "game-a");
    // Only the active login gets level 30. The save copies it to the entry that a look-up of club
    // 5 finds, which is the one in "a"; the same id in "b" keeps level 0.
    accounts().ActiveLoginInfo.Level = 30;
    store->saveAccountSystem();
    EXPECT_EQ(accounts().Accounts.at("a").Users.at(5).Level, 30);
    EXPECT_EQ(accounts().Accounts.at("b").Users.at(5).Level, 0);
}

TEST_F(AccountStoreTest, RefreshReplacesTheClubListButKeepsKnownPictures) {
    addTwoAccounts();
    accounts().ActiveLoginInfo = club(5, "g1", "game-token-5");
    store->saveAccountSystem();
    // Taken after a save, so that a later difference could only come from the refresh itself.
    const std::string before = fileBytes();

    // The list covers three cases: club 5 is known but comes without a picture, club 8 is new and
    // also has none, and the stored club 6 is absent.
    std::map<int32_t, LoginInfo> fresh;
    fresh[5] = club(5, "g1", "game-token-5");
    fresh[5].Profile = "";
    fresh[5].UserName = "server name";
    fresh[5].ServerStatus = 9;
    fresh[8] = club(8, "g1", "game-token-8");
    fresh[8].Profile = "";
    store->refreshAccountUserList("unknown", fresh);
    EXPECT_EQ(accounts().Accounts.at("g1").Users.size(), 2u) << "an unknown account changes nothing";

    store->refreshAccountUserList("g1", fresh);
    const auto& users = accounts().Accounts.at("g1").Users;
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users.count(6), 0u) << "a club the fresh list lacks is dropped";
    EXPECT_EQ(users.at(5).Profile, "p5.png");
    EXPECT_EQ(users.at(5).ProfileId, 10005);
    EXPECT_EQ(users.at(5).UserName, "club 5") << "a fresh entry without a picture keeps the stored name";
    EXPECT_EQ(users.at(8).Profile, "") << "a new club is taken as it came";
    // The active login is club 5, so the refresh carries the new status over to it as well as
    // working on the list.
    EXPECT_EQ(accounts().ActiveLoginInfo.ServerStatus, 9);
    EXPECT_EQ(fileBytes(), before) << "refreshing does not save";

    // The dropped club's token goes with the next save.
    auto& credentials = android::CredentialStore::shared();
    // Counted after the refresh but before the save. The save erases the entry of club 6 and adds
    // one for club 8, so the total stays equal; the restart below then proves that club 8's token
    // is really there.
    const size_t entriesBefore = credentials.names().size();
    store->saveAccountSystem();
    EXPECT_EQ(credentials.names().size(), entriesBefore) << "club 6 out, club 8 in";
    restart();
    store->loadConfig();
    EXPECT_EQ(accounts().Accounts.at("g1").Users.at(8).GameToken, "game-token-8");
}

// A save also tidies the list: an account with an empty token, an empty GUID or a key of nothing
// but whitespace is removed from memory and from the file.
TEST_F(AccountStoreTest, AccountsWithoutTokenGuidOrKeyAreDroppedWithTheirEntries) {
    addTwoAccounts();
    auto& credentials = android::CredentialStore::shared();
    const std::vector<std::string> withAll = credentials.names();

    // This account was saved with a token before, so dropping it must also erase its credential
    // entries. The two accounts added next have never been saved, and their tokens must not get an
    // entry at all.
    accounts().Accounts.at("g2").Token = "";
    accounts().Accounts[" \t"] = account(" \t", "blank-key-token");
    accounts().Accounts["nog"] = account("", "no-guid-token");
    ASSERT_TRUE(store->saveAccountSystem());

    EXPECT_EQ(accounts().Accounts.size(), 1u);
    EXPECT_EQ(accounts().Accounts.count("g1"), 1u);
    EXPECT_EQ(onDisk().Accounts.size(), 1u);
    const std::vector<std::string> left = credentials.names();
    // The two fewer are the account entry of g2 and the game token of club 7. A larger count would
    // mean that a dropped account had left a token behind or that a refused one had been stored.
    EXPECT_EQ(left.size(), withAll.size() - 2) << "the token of g2 and of its club 7 are erased";
    expectNoTokenIn(fileBytes(), {"blank-key-token", "no-guid-token", "account-token-g1"});

    restart();
    store->loadConfig();
    ASSERT_EQ(accounts().Accounts.count("g1"), 1u);
    EXPECT_EQ(accounts().Accounts.at("g1").Users.at(5).GameToken, "game-token-5");
}

TEST_F(AccountStoreTest, LoginSwitchesServerSavesAndOpensTheLoginFlow) {
    addTwoAccounts();
    LoginInfo chosen = accounts().Accounts.at("g2").Users.at(7);
    // Cleared so that the 3 found afterwards can only come from account g2, which was added with
    // that type.
    chosen.GType = 0;
    store->login(chosen, true);

    const LoginInfo& active = accounts().ActiveLoginInfo;
    EXPECT_EQ(active.UserId, 7);
    EXPECT_EQ(active.GType, 3) << "the account's type";
    EXPECT_EQ(store->getAccountId(), "g2");
    // The host comes from the server list entry that matches the club's ServerId, and request URLs
    // are built on it from then on.
    EXPECT_EQ(tq::Server::sharedServer()->getHostIp(), "http://game1.test");
    EXPECT_EQ(tq::Server::sharedServer()->getUrl(0), "http://game1.test/tq/getUserBase.php");
    EXPECT_EQ(onDisk().ActiveLoginInfo.UserId, 7) << "saved";
    EXPECT_EQ(screens.opened, (std::vector<std::string>{"login flow, only scene"}));

    // A copy, so that the argument is not the very record that login overwrites.
    LoginInfo again = active;
    store->login(again, false);
    EXPECT_EQ(screens.opened.back(), "login flow, replacing");
}

// The club is made active before its server is looked up. When the look-up fails, the login stops
// there: no save, no host and no login flow, only the picker.
TEST_F(AccountStoreTest, LoginToAnUnlistedServerOpensThePickerAndSavesNothing) {
    addTwoAccounts();
    const std::string before = fileBytes();
    LoginInfo elsewhere = club(5, "g1", "game-token-5", 42);
    store->login(elsewhere, true);
    EXPECT_EQ(accounts().ActiveLoginInfo.ServerId, 42) << "active in memory";
    EXPECT_EQ(fileBytes(), before) << "the old file stays";
    EXPECT_EQ(tq::Server::sharedServer()->getHostIp(), "");
    EXPECT_EQ(screens.opened, (std::vector<std::string>{"account picker"}));

    // Without installed screens the picker can't open. The login must survive that and leave a log
    // line.
    tq::AccountScreens::install(nullptr);
    store->login(elsewhere, true);
    EXPECT_TRUE(engine::Log::contains("login: the account picker did not open"));
}

// Logging out changes the user id to -1, the same value an empty store has, and leaves name, token
// and account in place. The file must show the same state, or a restart would bring the user back.
TEST_F(AccountStoreTest, LogoutKeepsTheLastClubButNoUser) {
    addTwoAccounts();
    LoginInfo chosen = accounts().Accounts.at("g1").Users.at(6);
    store->login(chosen, true);
    ASSERT_TRUE(store->logout());
    const LoginInfo& active = accounts().ActiveLoginInfo;
    EXPECT_EQ(active.UserId, -1);
    EXPECT_EQ(active.UserName, "club 6");
    EXPECT_EQ(active.GameToken, "game-token-6");
    EXPECT_EQ(active.AccountId, "g1");
    EXPECT_EQ(onDisk().ActiveLoginInfo.UserId, -1);
    EXPECT_EQ(onDisk().ActiveLoginInfo.UserName, "club 6");
}

TEST_F(AccountStoreTest, ALegacyFileWithTokensIsMigratedAtLoad) {
    AccountSystem legacy;
    legacy.Accounts["g1"] = account("g1", "legacy-account-token");
    legacy.Accounts["g1"].Users[5] = club(5, "g1", "legacy-game-token");
    legacy.ActiveLoginInfo = club(5, "g1", "legacy-game-token");
    legacy.DefaultAccountToken = "legacy-default";
    // Written as a bare record without a frame, tokens included, which the load must still accept.
    putSave("accountsystem", bytesOf(legacy));

    restart();
    store->loadConfig();
    EXPECT_EQ(accounts().Accounts.at("g1").Token, "legacy-account-token") << "used as it was";
    EXPECT_EQ(accounts().ActiveLoginInfo.GameToken, "legacy-game-token");
    // The load itself rewrites the file; no save is called in between.
    expectNoTokenIn(fileBytes(), {"legacy-account-token", "legacy-game-token", "legacy-default"});
    EXPECT_EQ(onDisk().Accounts.at("g1").Users.at(5).UserName, "club 5")
        << "rewritten at once, all else kept";

    // The second restart is the real proof. The file no longer holds the tokens, so they can only
    // come back if the migration stored them as credentials first.
    restart();
    store->loadConfig();
    EXPECT_EQ(accounts().Accounts.at("g1").Token, "legacy-account-token");
    EXPECT_EQ(accounts().Accounts.at("g1").Users.at(5).GameToken, "legacy-game-token");
    EXPECT_EQ(accounts().DefaultAccountToken, "legacy-default");
}

TEST_F(AccountStoreTest, ALegacyFileStaysWhenTheCredentialStoreRefusesItsTokens) {
    AccountSystem legacy;
    legacy.Accounts["g1"] = account("g1", "legacy-account-token");
    putSave("accountsystem", bytesOf(legacy));
    const std::string before = fileBytes();

    restart();
    // A key that cannot be read: the credential store takes nothing.
    const std::string secure = roots->base() + "/secure";
    // A directory in the place of the key file can't be read as a key. It has to be set up after
    // the restart and before the load, since the load is what tries to move the tokens.
    std::filesystem::create_directories(secure + "/credentials.key");
    ASSERT_TRUE(android::CredentialStore::shared().setDirectory(secure));
    store->loadConfig();
    EXPECT_EQ(accounts().Accounts.at("g1").Token, "legacy-account-token");
    // At this moment the file holds the only lasting copy of the token. Rewriting it without
    // tokens would lose the login at the next start.
    EXPECT_EQ(fileBytes(), before) << "not rewritten without the tokens";
}

// A file of the current form that a damaged byte turned into one that seems to carry tokens
// (a length byte flipped from 0 swallows the bytes after it) and that lost an account: the
// credential store keeps its tokens and entries, and its tokens are the ones the store uses.
TEST_F(AccountStoreTest, AFileThatSeemsToCarryTokensFillsOnlyEmptyCredentials) {
    addTwoAccounts();
    accounts().DefaultAccountToken = "default-token";
    accounts().ActiveLoginInfo = club(5, "g1", "game-token-5");
    ASSERT_TRUE(store->saveAccountSystem());
    auto& credentials = android::CredentialStore::shared();
    const std::vector<std::string> entries = credentials.names();

    // Starts from the saved record, in which all tokens are blank, so only the three set below
    // look like tokens. For g1 and club 6 a credential exists and wins over the file; for g3 there
    // is none, so the file's value is taken over.
    AccountSystem damaged = onDisk();
    damaged.Accounts.erase("g2");
    damaged.Accounts.at("g1").Token = "\x07garbage";
    damaged.Accounts.at("g1").Users.at(6).GameToken = "\x01\x02";
    damaged.Accounts["g3"] = account("g3", "token-only-in-the-file");
    // Damaged before it was written, so both copies check.
    ASSERT_TRUE(Thriftserialize::CheckedSaveFile::write(savePath("accountsystem"), bytesOf(damaged)));

    restart();
    store->loadConfig();
    EXPECT_EQ(accounts().Accounts.at("g1").Token, "account-token-g1");
    EXPECT_EQ(accounts().Accounts.at("g1").Users.at(6).GameToken, "game-token-6");
    EXPECT_EQ(accounts().Accounts.at("g1").Users.at(5).GameToken, "game-token-5");
    EXPECT_EQ(accounts().Accounts.at("g3").Token, "token-only-in-the-file") << "an empty entry is filled";
    EXPECT_EQ(accounts().ActiveLoginInfo.GameToken, "game-token-5");
    EXPECT_EQ(accounts().DefaultAccountToken, "default-token");
    EXPECT_EQ(credentials.get("accountsystem/account/g1"), "account-token-g1");
    EXPECT_EQ(credentials.get("accountsystem/account/g3"), "token-only-in-the-file");
    // The list was taken while g2 still existed, so it includes the entries of g2 and club 7. A
    // normal save erases the entries of absent accounts, but a migration must not, because the
    // file that lacks them may be the damaged side.
    for (const std::string& entry : entries) {
        EXPECT_TRUE(credentials.get(entry).has_value()) << entry << " erased by the migration";
    }
    expectNoTokenIn(fileBytes(), {"garbage", "token-only-in-the-file"});
}

TEST_F(AccountStoreTest, AMissingOrUndecodableFileStartsEmptyWithoutAToken) {
    const struct {
        const char* name;
        const char* bytes;  // null removes the file
    } files[] = {{"missing", nullptr}, {"undecodable", "\x0b\x00\x01\xff\xff\xff\x7f"}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // Each round begins with a new process and saves the full list again, because the round
        // before it ended with an empty store.
        restart();
        store->loadConfig();
        addTwoAccounts();
        accounts().DefaultAccountToken = "default-token";
        accounts().ActiveLoginInfo = club(7, "g2", "game-token-7");
        ASSERT_TRUE(store->saveAccountSystem());
        // Both copies.
        for (const char* name : {"accountsystem", "accountsystem.prev"}) {
            // A single whole copy would be enough for the load to recover the list, so both have
            // to go.
            if (f.bytes == nullptr) {
                std::filesystem::remove(savePath(name));
            } else {
                putSave(name, f.bytes);
            }
        }

        restart();
        store->loadConfig();
        // The credential store still has the tokens, but without a readable list none of them may
        // be used: the client info must not carry a token for a user who isn't known.
        EXPECT_TRUE(accounts().Accounts.empty());
        EXPECT_EQ(accounts().ActiveLoginInfo.UserId, -1);
        EXPECT_EQ(accounts().ActiveLoginInfo.GameToken, "");
        EXPECT_EQ(accounts().DefaultAccountToken, "");
        EXPECT_EQ(store->makeClientInfo().Token, "");
        // The credentials stay where they are.
        auto& credentials = android::CredentialStore::shared();
        ASSERT_TRUE(credentials.setDirectory(QuorvelLib::CCFileManager::getLibraryPath() + "secure"));
        // The empty load must not count as a reason to erase. The token of the active login is
        // still stored.
        EXPECT_EQ(credentials.get("accountsystem/active"), "game-token-7");
    }
}

// One damaged file of the two copies of the account list or of the credential store's key and its
// copy, cut or with one bit flipped, a hundred times each: after a restart the device still knows
// every account, club and token, and both copies are whole again.
TEST_F(AccountStoreTest, OneDamagedAccountOrKeyFileNeverForgetsAClub) {
    addTwoAccounts();
    accounts().DefaultAccountToken = "default-token";
    accounts().ActiveLoginInfo = club(6, "g1", "game-token-6");
    ASSERT_TRUE(store->saveAccountSystem());
    // A copy by value, so it outlasts the restarts. Comparing it with the loaded list covers
    // tokens too, since they are fields of the same records.
    const AccountSystem known = accounts();
    const std::string secure = QuorvelLib::CCFileManager::getLibraryPath() + "secure/";
    const std::vector<std::string> pairs[] = {
        {savePath("accountsystem"), savePath("accountsystem.prev")},
        {secure + "credentials.key", secure + "credentials.key.copy"},
    };
    // A fixed seed makes each run damage the same bytes, so a failing trial can be repeated.
    std::mt19937 random(53);
    for (const auto& pair : pairs) {
        const std::string whole = testsupport::TempRoots::readFile(pair[0]);
        ASSERT_EQ(testsupport::TempRoots::readFile(pair[1]), whole);
        for (const char* kind : {"cut", "flip"}) {
            for (int trial = 0; trial < 100; ++trial) {
                // Even trials damage the first file of the pair and odd ones its copy, which gives
                // each file 50 cuts and 50 flips.
                const std::string& damagedFile = pair[size_t(trial % 2)];
                SCOPED_TRACE(testing::Message() << kind << " " << trial << " of " << damagedFile);
                // Both files are restored first, so a trial never starts with damage or repairs
                // from the one before.
                for (const std::string& file : pair) testsupport::TempRoots::writeFile(file, whole);
                const std::string damaged = testsupport::TempRoots::damaged(whole, kind, random);
                testsupport::TempRoots::writeFile(damagedFile, damaged);

                restart();
                store->loadConfig();
                EXPECT_TRUE(accounts() == known);
                EXPECT_EQ(store->makeClientInfo().Token, "game-token-6");
                // Loading has to repair the damaged file too. If it only read the good copy, a
                // second fault later on would find no whole copy left.
                EXPECT_EQ(testsupport::TempRoots::readFile(pair[1]), testsupport::TempRoots::readFile(pair[0]));
                // The checks above don't stop the loop. This ends it at the first failing trial,
                // whose trace names the kind, the number and the file.
                ASSERT_FALSE(HasFailure());
            }
        }
    }
}

// Tokens are stored before the file is written, and a refusal there cancels the whole save.
// Otherwise the file would list clubs whose tokens are nowhere.
TEST_F(AccountStoreTest, ACredentialWriteThatFailsIsNotASave) {
    addTwoAccounts();
    accounts().ActiveLoginInfo = club(5, "g1", "game-token-5");
    ASSERT_TRUE(store->saveAccountSystem());
    const std::string before = fileBytes();

    // A key that cannot be read: the credential store takes nothing.
    const std::string secure = roots->base() + "/broken-secure";
    std::filesystem::create_directories(secure + "/credentials.key");
    ASSERT_TRUE(android::CredentialStore::shared().setDirectory(secure));

    // Drops the lines of the earlier saves, so that the count below belongs to this one call.
    engine::Log::clearCaptured();
    EXPECT_FALSE(store->saveAccountSystem());
    const std::string line =
        "saveAccountSystem: the credential store did not take every token; accountsystem not written";
    const std::vector<std::string> logged = engine::Log::captured();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), line), 1);
    EXPECT_EQ(fileBytes(), before);

    // Adding and logging in both save on their own. They don't stop when that fails but log it
    // under their own name. Server 1 is listed, so this login still reaches the login flow, unlike
    // one to an unknown server.
    AccountRecord third = account("g3", "account-token-g3");
    LoginInfo nine = club(9, "g3", "game-token-9");
    store->addAccountUser(third, nine);
    EXPECT_TRUE(engine::Log::contains("addAccountUser: the account store was not saved"));
    LoginInfo five = club(5, "g1", "game-token-5b");
    store->login(five, false);
    EXPECT_TRUE(engine::Log::contains("login: the account store was not saved"));
    EXPECT_EQ(fileBytes(), before) << "the file keeps its last good state";
    EXPECT_EQ(screens.opened, std::vector<std::string>{"login flow, replacing"}) << "the login goes on";
}

}  // namespace
