/*
 * Checks the table of server URLs that a shared Server builds from a login, an account and a game
 * base. The fixture resets the runtime and points the plain bases at test hosts. The tests then
 * call refreshUrls, with or without a game host set, and read the table back through getUrl,
 * getServiceName and getUrls. Because the Server is shared, settings would carry over from test to
 * test without the resets on both sides. The last test compares the names in the call list with
 * the protocol files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "net/PlainServerBases.h"
#include "net/Server.h"
#include "net/ServerCalls.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace {

// The three bases name different hosts, so an expected URL shows which base a call was built on.
// None ends in a slash, because the paths appended to them begin with one.
const std::string kGame = "http://game.test:8000";
const std::string kLogin = "http://login.test:9000";
const std::string kAccount = "https://account.test";

class ServerUrls : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the bases are set, so whatever it clears cannot take them away
        // again.
        engine::Runtime::resetAll();
        tq::ServerBases::plain().setLoginServer(kLogin);
        tq::ServerBases::plain().setQvrAccountServer(kAccount);
        server = tq::Server::sharedServer();
        engine::Log::startCapture();
    }
    void TearDown() override {
        engine::Log::stopCapture();
        engine::Runtime::resetAll();
    }

    // The start-up rebuild, then a game server entered and the table rebuilt.
    void enterGameServer(const std::string& host) {
        server->setHostIp(host);
        server->refreshUrls();
    }

    tq::Server* server = nullptr;
};

// One call code with the URL expected before and after a game host is set. An empty string means
// that getUrl finds nothing at that stage.
struct UrlCase {
    int code;
    std::string atStartUp;
    std::string withGameHost;
};

TEST_F(ServerUrls, CodesResolveBeforeAndAfterAGameHostIsSet) {
    // The base alone does not decide what exists at start-up: 161, 186 and 189 use the login
    // server, yet stay empty until a game host is set. Codes 14 and 93 share getTasks.php, so a
    // path does not identify a call. 180 and 181 are gaps in the numbering, while -2 and 193 lie
    // just outside it.
    const std::vector<UrlCase> cases = {
        {-1, "/tq/debugUserGameData.php", kGame + "/tq/debugUserGameData.php"},
        {0, "", kGame + "/tq/getUserBase.php"},
        // The title screen cancels an account before any login: banUser is a start-up call.
        {9, kLogin + "/tq_login_server/banUser.php", kLogin + "/tq_login_server/banUser.php"},
        {14, "", kGame + "/tq/getTasks.php"},
        {93, "", kGame + "/tq/getTasks.php"},
        {106, "", kGame + "/tq/heartBeat.php"},
        {112, kLogin + "/tq_login_server/getAvatarSymbolNew.php",
         kLogin + "/tq_login_server/getAvatarSymbolNew.php"},
        {116, kAccount + "/qvr_account/changePasswd.php", kAccount + "/qvr_account/changePasswd.php"},
        {117, kAccount + "/qvr_account/setMail.php", kAccount + "/qvr_account/setMail.php"},
        {122, kLogin + "/tq_login_server/getServerList.php", kLogin + "/tq_login_server/getServerList.php"},
        {128, kLogin + "/tq_login_server/getUpdatePacks.php", kLogin + "/tq_login_server/getUpdatePacks.php"},
        {161, "", kLogin + "/tq_login_server/queryInvitationStatus.php"},
        {178, kLogin + "/tq_login_server/checkOrderStatus.php",
         kLogin + "/tq_login_server/checkOrderStatus.php"},
        {179, "", kGame + "/tq/getBlackList.php"},
        {180, "", ""},
        {181, "", ""},
        {182, "", kGame + "/tq/changePlayerName.php"},
        {184, kLogin + "/tq_login_server/userVisitLog.php", kLogin + "/tq_login_server/userVisitLog.php"},
        {186, "", kLogin + "/tq_login_server/bindPhone.php"},
        {189, "", kLogin + "/tq_login_server/getPhoneByUUID.php"},
        {192, "", kGame + "/tq/getPlayer.php"},
        {-2, "", ""},
        {193, "", ""},
    };

    server->refreshUrls();
    for (const UrlCase& c : cases) EXPECT_EQ(server->getUrl(c.code), c.atStartUp) << "code " << c.code;
    // Comparing the whole set of codes also catches an unexpected entry that the sampled cases
    // above would miss.
    std::set<int> startUpCodes;
    for (const auto& entry : server->getUrls()) startUpCodes.insert(entry.first);
    EXPECT_EQ(startUpCodes,
              (std::set<int>{-1, 9, 112, 115, 116, 117, 118, 119, 122, 123, 124, 125, 126, 128, 178, 184}));

    enterGameServer(kGame);
    for (const UrlCase& c : cases) EXPECT_EQ(server->getUrl(c.code), c.withGameHost) << "code " << c.code;
    std::set<int> fullCodes;
    for (const auto& entry : server->getUrls()) fullCodes.insert(entry.first);
    std::set<int> expected{-1};
    // 0 to 192 makes 193 codes; without 180 and 181 that is 191, and -1 brings it to the 192
    // entries that later tests count.
    for (int code = 0; code <= 192; ++code) {
        if (code != 180 && code != 181) expected.insert(code);
    }
    EXPECT_EQ(fullCodes, expected);
    // The second rebuild ran while the start-up entries were already in the table, so it must not
    // report them as added twice.
    EXPECT_FALSE(engine::Log::contains("重复添加"));
}

TEST_F(ServerUrls, LookupsNeverAddEntries) {
    server->refreshUrls();
    const size_t startUpSize = server->getUrls().size();
    // 0 and 1 are real codes that have no start-up URL, 180 and 181 are gaps, and 500 and -7 are
    // out of range. A lookup through operator[] of a std::map would insert an empty entry for such
    // codes, which the size check below would reveal.
    for (int code : {0, 1, 180, 181, 500, -7}) {
        EXPECT_TRUE(server->getUrl(code).empty());
        EXPECT_EQ(server->getServiceName(code), "url error");
    }
    EXPECT_EQ(server->getServiceName(122), "service 122");
    EXPECT_EQ(server->getUrls().size(), startUpSize);

    enterGameServer(kGame);
    EXPECT_EQ(server->getServiceName(0), "service 0");
    // Asked before the size is taken: if this lookup inserted an entry, the count would be 193.
    EXPECT_TRUE(server->getUrl(180).empty());
    EXPECT_EQ(server->getUrls().size(), 192u);
}

TEST_F(ServerUrls, RebuildingTwiceGivesTheSameTableWithoutDuplicateLines) {
    enterGameServer(kGame);
    // A copy, not a reference, because the rebuild below rewrites the table it is compared with.
    const std::map<int, std::string> first = server->getUrls();
    server->refreshUrls();
    EXPECT_EQ(server->getUrls(), first);
    EXPECT_FALSE(engine::Log::contains("重复添加"));

    // A registration of a code already present keeps the new URL and says so.
    server->registerserver(0, "http://elsewhere/tq/getUserBase.php");
    EXPECT_EQ(server->getUrl(0), "http://elsewhere/tq/getUserBase.php");
    EXPECT_TRUE(engine::Log::contains("重复添加，重复添加id,http://elsewhere/tq/getUserBase.php"));
    // Still 192, since the registration replaced the entry for code 0 instead of adding one.
    EXPECT_EQ(server->getUrls().size(), 192u);
}

TEST_F(ServerUrls, EnteringAnotherServerReplacesEveryGameUrl) {
    enterGameServer(kGame);
    enterGameServer("http://second.test:8001");
    for (const auto& entry : server->getUrls()) {
        // The expected URL comes from the call's own record, so the check covers each game entry
        // in the table without a list of literals. The null check has to be fatal because the
        // record is dereferenced next.
        const tq::ServerCall* call = tq::findServerCall(entry.first);
        ASSERT_NE(call, nullptr);
        if (call->base == tq::ServerBase::Game) {
            EXPECT_EQ(entry.second, "http://second.test:8001" + tq::serverCallPath(*call));
        }
    }
}

// The login base always comes from the state store's value, whatever was set in between.
class StoreBases : public tq::ServerBases {
public:
    // Reads the field at call time, so a test can change login after installing the store and see
    // it at the next rebuild.
    std::string getLoginServer() const override { return login; }
    std::string getQvrAccountServer() const override { return account; }
    std::string login = "http://store-login.test";
    std::string account = "http://store-account.test";
};

TEST_F(ServerUrls, RebuildTakesItsBasesFromTheInstalledStore) {
    StoreBases store;
    tq::ServerBases::install(&store);
    // This value must not survive: the rebuild overwrites it with the store's login server.
    server->setLoginHostIp("http://set-by-hand.test");
    server->refreshUrls();
    EXPECT_EQ(server->getLoginHostIp(), "http://store-login.test");
    EXPECT_EQ(server->getUrl(122), "http://store-login.test/tq_login_server/getServerList.php");
    EXPECT_EQ(server->getUrl(119), "http://store-account.test/qvr_account/checkMailVerify.php");

    store.login = "http://moved-login.test";
    server->refreshUrls();
    EXPECT_EQ(server->getUrl(122), "http://moved-login.test/tq_login_server/getServerList.php");
    // The store is a local object installed by address, so it has to be taken out before it goes
    // out of scope. The checks above are EXPECTs, which do not return early and skip this line.
    tq::ServerBases::install(nullptr);
}

TEST_F(ServerUrls, AddressesWithASchemeKeepItAndBareHostsGetHttp) {
    struct SchemeCase {
        std::string given;
        std::string base;
    };
    const std::vector<SchemeCase> cases = {
        {"http://game.test:8000", "http://game.test:8000"},
        {"https://game.test", "https://game.test"},
        {"game.test:8000", "http://game.test:8000"},
        {"10.0.0.7", "http://10.0.0.7"},
    };
    for (const SchemeCase& c : cases) {
        enterGameServer(c.given);
        EXPECT_EQ(server->getHostIp(), c.base);
        EXPECT_EQ(server->getUrl(0), c.base + "/tq/getUserBase.php") << c.given;
    }
    // The login base gets the same treatment as the game host, but during the rebuild.
    tq::ServerBases::plain().setLoginServer("login.test:9000");
    server->refreshUrls();
    EXPECT_EQ(server->getUrl(122), "http://login.test:9000/tq_login_server/getServerList.php");
}

TEST_F(ServerUrls, ServerIdAndPictureBaseAreSettings) {
    EXPECT_EQ(server->getserverId(), 0);
    server->setserverId(12);
    EXPECT_EQ(server->getserverId(), 12);
    // Copied into a string because geturlTex returns a C string, and the default is needed again
    // after the setting has changed.
    std::string defaultBase = server->geturlTex();
    EXPECT_NE(defaultBase.find("://"), std::string::npos);
    EXPECT_NE(defaultBase.back(), '/');
    server->seturlTex("https://pictures.test");
    EXPECT_STREQ(server->geturlTex(), "https://pictures.test");
    // The reset restores both defaults, and the server pointer taken in SetUp stays usable across
    // it.
    engine::Runtime::resetAll();
    EXPECT_EQ(server->getserverId(), 0);
    EXPECT_EQ(server->geturlTex(), defaultBase);
}

// Every call that has request records is named like their namespace, which is the name of the
// call's IDL file. Calls that have no request record of their own are listed here.
TEST_F(ServerUrls, CallNamesMatchTheProtocolFiles) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(CLUBSIM_SOURCE_DIR) / "protocol";
    std::set<std::string> files;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            // The stem drops the extension, so "getTasks.thrift" is recorded as "getTasks", the
            // form a call name is compared in.
            if (entry.path().extension() == ".thrift") files.insert(entry.path().stem().string());
        }
    }
    // Without protocol files each lookup would fail, so the test is skipped instead.
    if (files.empty()) GTEST_SKIP() << "no protocol records in this tree";

    const std::set<int> withoutRecords = {-1,  47,  63,  89,  102, 106, 112, 118,
                                          134, 144, 145, 147, 162, 178, 182, 187};
    // Code 117 is the exception whose file is not named after the call; its lookup uses the name
    // given here.
    const std::map<int, std::string> otherNamespace = {{117, "qvrAccountSetMail"}};
    for (const tq::ServerCall* call = tq::serverCallsBegin(); call != tq::serverCallsEnd(); ++call) {
        if (withoutRecords.count(call->code)) continue;
        auto renamed = otherNamespace.find(call->code);
        const std::string name = renamed != otherNamespace.end() ? renamed->second : call->name;
        EXPECT_TRUE(files.count(name)) << "code " << call->code << " " << name;
    }
}

}  // namespace
