// Start-up and login against the stand-in login and game server on 127.0.0.1 while it stops and
// comes back: the start-up's retry dialog sends only the step that failed again, and is of no use
// until the server listens again; a server gone in the middle of the post-login chain leaves the
// chain's dialog, which leads to the account picker or to club creation; and once the server is
// back over the same state folder, a fresh start-up over the same writable folder logs the same
// club in through the title's automatic login.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "codec/Thriftserialize.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "net/Server.h"
#include "quickStart_types.h"
#include "screens/login/MenuGameIntro.h"
#include "screens/login/MenuIntro.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/login/MenuLoginMain.h"
#include "tests/support/ScreenTest.h"
#include "tools/gameserver/Server.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"
#include "ui/StandInScreen.h"

namespace {

namespace gs = clubsim::gameserver;
namespace transport = clubsim::transport;
using tq::MenuIntro;

// Texts of the start-up's retry dialog and of the chain's failed transport.
constexpr int kNoAnswerText = 1453;
constexpr int kChainFailTitle = 149;
constexpr int kChainFailText = 340;
constexpr int kRetryButton = 10;

// One call the stand-in logged: its code and, for the automatic login, the user id it carried.
struct SeenCall {
    int code = 0;
    int userId = 0;
};

class LoginRestartTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        savedUser_ = Iapmgr::getme()->userId;
        savedLoginServer_ = Iapmgr::getme()->loginServer;
        Iapmgr::getme()->userId = "restart-player";
        // The screens past the login road are recording stand-ins: the test sees which one the
        // road opened without their own calls.
        for (tq::ScreenType type :
             {tq::ScreenType::MenuAccountEnter, tq::ScreenType::MenuCreateNewPlayer,
              tq::ScreenType::MenuDengLv, tq::ScreenType::MenuMain, tq::ScreenType::MenuChangeNickName}) {
            tq::ScreenCreators::shared().remove(type);
        }
        stateDir_ = roots().base() + "/standin";
        ASSERT_EQ(::mkdir(stateDir_.c_str(), 0700), 0);
        std::remove(MenuIntro::udidPath().c_str());
    }

    void TearDown() override {
        ScreenTest::TearDown();
        for (MenuIntro* intro : kept_) intro->release();
        if (standIn_) standIn_->stop();
        Iapmgr::getme()->userId = savedUser_;
        Iapmgr::getme()->loginServer = savedLoginServer_;
    }

    // A stand-in server (again) over the one state folder; port 0 lets the system pick one.
    void startServer(uint16_t port = 0) {
        if (standIn_) standIn_->stop();
        gs::ServerOptions options;
        options.stateDir = stateDir_;
        options.clock = [] { return int64_t(kStartTime); };
        options.logSink = [](const std::string&) {};
        standIn_ = std::make_unique<gs::Server>(options);
        ASSERT_NE(standIn_->start(port), 0) << standIn_->error();
        ASSERT_TRUE(port == 0 || standIn_->port() == port);
    }
    void stopServer() { standIn_->stop(); }

    // The game as it comes up on a device whose platform names this login server: no game
    // server chosen yet, no server list, the login server's address in the store.
    void pointGameAtServer() {
        Iapmgr::getme()->loginServer = standIn_->baseUrl();
        store().setLoginServer(standIn_->baseUrl());
        store().setLoginServerIp(standIn_->baseUrl());
        store().setId2ServerList({});
        tq::Server* urls = tq::Server::sharedServer();
        urls->setHostIp("");
        urls->refreshUrls();
    }

    // The calls the running stand-in answered, in order (the heartbeat's form posts left out).
    std::vector<SeenCall> seen() const {
        std::vector<SeenCall> calls;
        for (const std::string& line : standIn_->logLines()) {
            rapidjson::Document json;
            json.Parse(line.c_str());
            if (json.HasParseError() || !json.IsObject() || !json.HasMember("code")) continue;
            SeenCall call;
            call.code = json["code"].GetInt();
            if (call.code == 106) continue;
            if (json.HasMember("request") && json["request"].IsObject() &&
                json["request"].HasMember("UserId") && json["request"]["UserId"].IsInt()) {
                call.userId = json["request"]["UserId"].GetInt();
            }
            calls.push_back(call);
        }
        return calls;
    }
    std::vector<int> seenCodes() const {
        std::vector<int> codes;
        for (const SeenCall& call : seen()) codes.push_back(call.code);
        return codes;
    }
    bool serverSaw(int code) const {
        for (const SeenCall& call : seen()) {
            if (call.code == code) return true;
        }
        return false;
    }

    // The start-up scene, kept alive by the test (the switch to the title releases it).
    MenuIntro* openIntro() {
        intro_ = open<MenuIntro>();
        if (intro_) {
            intro_->retain();
            kept_.push_back(intro_);
        }
        return intro_;
    }
    int introState() const { return intro_->QuorvelLib::StateMachine::getState(); }
    bool titleOnTop() const { return dynamic_cast<tq::MenuLoginMain*>(top()) != nullptr; }
    bool untilTitle() {
        return stepUntil([this] { return titleOnTop() && running() == top(); }, 300);
    }

    // A club made by a quick start on the stand-in, as club creation makes it: kept in the
    // account store either under an account record of its own or only by the store's default
    // account token, and saved to the writable folder.
    int createClub(bool underAnAccount) {
        transport::quickStart::Request request;
        request.__set_ServerId(1);
        request.__set_UUID(Iapmgr::getme()->userId);
        request.__set_ClientInfo(store().makeClientInfo());
        int length = 0;
        boost::shared_array<char> bytes = Thriftserialize::serialize(&request, &length);
        gs::HttpCall call;
        call.method = "POST";
        call.path = "/tq_login_server/quickStart.php";
        call.body.assign(bytes.get(), size_t(length));
        call.remoteAddress = "127.0.0.1";
        const gs::HttpReply reply = standIn_->service().handle(call);
        transport::quickStart::Response created;
        EXPECT_TRUE(Thriftserialize::deserializeResponse(
            &created, std::vector<char>(reply.body.begin(), reply.body.end())));
        EXPECT_EQ(created.Result, 0) << created.Message;

        tq::GlobalData::AccountSystem_t accounts;
        tq::GlobalData::LoginInfo_t login;
        login.__set_UserId(created.UserId);
        login.__set_ServerId(1);
        login.__set_GameToken(created.NewGameToken);
        if (underAnAccount) {
            login.__set_AccountId("account-of-the-restart-player");
            tq::GlobalData::AccountRecord_t account;
            account.__set_GUID(login.AccountId);
            account.__set_Token(created.AccountToken);
            account.Users[login.UserId] = login;
            accounts.Accounts[login.AccountId] = account;
            accounts.__isset.Accounts = true;
        } else {
            accounts.__set_DefaultAccountToken(created.AccountToken);
        }
        accounts.__set_ActiveLoginInfo(login);
        store().setAccountSystem(accounts);
        EXPECT_TRUE(store().saveAccountSystem());
        return created.UserId;
    }

    // Consent given once before: the title's remembered login says so.
    static void rememberConsent() {
        tq::MenuLoginMain::m_yonghuxieyi = '1';
        std::string account, password;
        ASSERT_TRUE(tq::MenuLoginMain::loadorsaveYonghuxieyi(false, account, password));
    }

    // Only the scene at the bottom of the stack left (the login road may have replaced the base).
    void backToRoot() {
        while (QuorvelLib::Director::s_sceneStack.size() > 1) QuorvelLib::Director::popScene();
        untilRunning(top());
    }

    // What a new process starts from: nothing in memory, the writable folder as it was left.
    void freshProcessState() {
        backToRoot();
        store().setAccountSystem({});
        store().setUserbase({});
        tq::MenuLoginMain::m_yonghuxieyi = '0';
        store().setServerUDID("");
        pointGameAtServer();
        ASSERT_TRUE(store().loadConfig());
        EXPECT_EQ(store().getLoginServerIp(), standIn_->baseUrl());
    }

    std::string stateDir_;
    std::unique_ptr<gs::Server> standIn_;
    std::string savedUser_;
    std::string savedLoginServer_;
    MenuIntro* intro_ = nullptr;
    std::vector<MenuIntro*> kept_;
};

TEST_F(LoginRestartTest, StartUpRetrySendsOnlyTheFailedStepAgainAndSucceedsOnceTheServerIsBack) {
    struct Case {
        const char* name;
        int failing;       // the start-up's step the stopped server leaves unanswered
        int sendingState;  // the machine's state just before that step is sent; 0: before the start
    };
    const std::vector<Case> cases = {
        {"device id", 126, 0},
        {"avatar catalogue", 112, MenuIntro::ILF_LOADAVATAR},
        {"server list", 122, MenuIntro::ILF_GET_SERVER_LIST},
    };
    const std::vector<int> startUp = {126, 112, 122};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(MenuIntro::udidPath().c_str());
        startServer();
        const uint16_t port = standIn_->port();
        pointGameAtServer();
        if (c.sendingState == 0) stopServer();
        openIntro();
        if (c.sendingState != 0) {
            // The answer of the step before moves the machine to the sending state; the request
            // goes out on the next frame, so the server stops between the two. Single frames
            // without settling, which would run the frame that sends it.
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitLimitSeconds);
            while (introState() != c.sendingState && dialog() == nullptr &&
                   std::chrono::steady_clock::now() < limit) {
                frame(0);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_EQ(introState(), c.sendingState);
            stopServer();
        }
        std::vector<int> before(startUp.begin(), std::find(startUp.begin(), startUp.end(), c.failing));
        EXPECT_EQ(seenCodes(), before);

        // The failed step shows the retry dialog; retrying while the server is down fails again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            ASSERT_TRUE(stepUntil([this] { return dialog() != nullptr; }));
            EXPECT_EQ(dialogTitle(), "");
            EXPECT_EQ(dialogMessage(), text(kNoAnswerText));
            EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{kRetryButton});
            EXPECT_FALSE(titleOnTop());
            if (attempt == 0) {
                // The button closes this dialog; the one that follows is the new attempt's.
                pressDialogButton(kRetryButton);
                EXPECT_EQ(dialog(), nullptr);
            }
        }
        EXPECT_EQ(seenCodes(), before);

        // Back on the port the game knows: the retry sends the failed step, the rest follows once.
        startServer(port);
        pressDialogButton(kRetryButton);
        ASSERT_TRUE(untilTitle());
        std::vector<int> after(std::find(startUp.begin(), startUp.end(), c.failing), startUp.end());
        EXPECT_EQ(seenCodes(), after);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(store().getServerUDID().empty(), false);
        EXPECT_EQ(savedFile("udid"), store().getServerUDID());
        EXPECT_EQ(store().getId2ServerList().count(1), 1u);
        EXPECT_FALSE(store().getAvatarSystem().Avatars.empty());
        EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 2u);

        backToRoot();
        stopServer();
    }
}

TEST_F(LoginRestartTest, ServerGoneInTheChainLeavesItsDialogAndTheRestartedServerLogsTheSameClubIn) {
    struct Case {
        const char* name;
        bool underAnAccount;
        tq::ScreenType dialogLeadsTo;
    };
    const std::vector<Case> cases = {
        {"account stored", true, tq::ScreenType::MenuAccountEnter},
        {"no account stored", false, tq::ScreenType::MenuCreateNewPlayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startServer();
        pointGameAtServer();
        const int club = createClub(c.underAnAccount);
        ASSERT_GT(club, 0);
        rememberConsent();

        // Start-up, title, Start: the automatic login hands over to the login flow.
        openIntro();
        ASSERT_TRUE(untilTitle());
        // The game data comes slowly, and the server stops while it is on its way: the chain
        // has its answer, the request after it finds nobody listening.
        gs::Fault slow;
        slow.delayMs = 200;
        slow.times = 1;
        standIn_->faults().set(1, slow);
        ASSERT_TRUE(tap("btnStart"));
        bool stopped = false;
        for (int i = 0; i < 300 && !stopped; ++i) {
            frame();
            // No frame runs while the answer is awaited, so nothing after it goes out.
            const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
            while (!serverSaw(1) && std::chrono::steady_clock::now() < limit) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (serverSaw(1)) {
                stopServer();
                stopped = true;
            }
        }
        ASSERT_TRUE(stopped);
        EXPECT_EQ(seenCodes(), (std::vector<int>{123, 126, 112, 122, 124, 124, 4, 1}));

        ASSERT_TRUE(stepUntil([this] { return dialog() != nullptr; }));
        const auto& stack = QuorvelLib::Director::s_sceneStack;
        ASSERT_GE(stack.size(), 2u);
        EXPECT_NE(dynamic_cast<tq::MenuLoginFlow*>(stack[stack.size() - 2]), nullptr);
        EXPECT_EQ(dialogTitle(), text(kChainFailTitle));
        EXPECT_EQ(dialogMessage(), text(kChainFailText));
        EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{kRetryButton});
        pressDialogButton(kRetryButton);
        ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::StandInScreen*>(top()) != nullptr; }, 10));
        EXPECT_TRUE(topIs(c.dialogLeadsTo));
        EXPECT_FALSE(loadingShown());

        // The server back over the same state folder, on a port of its own; a new start of the
        // game over the same writable folder, told the server's address by its platform.
        startServer();
        freshProcessState();
        openIntro();
        ASSERT_TRUE(untilTitle());
        ASSERT_TRUE(tap("btnStart"));
        ASSERT_TRUE(stepUntil(
            [this] {
                return dialog() != nullptr || topIs(tq::ScreenType::MenuMain) ||
                       dynamic_cast<tq::MenuGameIntro*>(top()) != nullptr;
            },
            600));
        ASSERT_EQ(dialog(), nullptr) << dialogMessage();
        settle();
        // The world's starter club has its tutorial behind it: the chain ends in the hub.
        EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));

        // The restarted server saw the start-up (the device id kept), the title's and the flow's
        // automatic login of the same club, and the whole chain.
        const std::vector<SeenCall> secondRun = seen();
        EXPECT_EQ(seenCodes(), (std::vector<int>{112, 122, 124, 124, 4,   1,   183, 64, 139, 140,
                                                 5,   93,  94,  164, 130, 166, 84,  86, 158, 70}));
        for (const SeenCall& call : secondRun) {
            if (call.code == 124) {
                EXPECT_EQ(call.userId, club);
            }
        }
        EXPECT_EQ(store().getUserbase().Id, club);
        EXPECT_EQ(store().getAccountSystem().ActiveLoginInfo.UserId, club);

        backToRoot();
        stopServer();
        std::remove(MenuIntro::udidPath().c_str());
    }
}

}  // namespace
