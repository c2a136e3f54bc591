// The main menu against the stand-in game server and the chat stand-in: the login road's answers
// come from the server's world into the store, the hub's own calls are answered by the same
// server, and the chat address it hands out leads the chat client to the loopback chat stand-in.
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "autoLogin_types.h"
#include "framework/StringUtils.h"
#include "getGlobalVals_types.h"
#include "getServerList_types.h"
#include "getUserBase_types.h"
#include "net/Server.h"
#include "platform/engine/ui/LoadingBar.h"
#include "tests/screens/GameServiceWorld.h"
#include "tests/screens/hub_test_support.h"
#include "tools/chatserver/StandInChatServer.h"
#include "tools/gameserver/GameService.h"

namespace {

using hubtest::Key;
namespace gs = clubsim::gameserver;
namespace ts = clubsim::transport;

using GameServerWorld = testsupport::GameServiceWorld;

class HubEndToEndTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        ASSERT_NE(chat_.start(0), 0);
        gs::ServerOptions options;
        options.chatPort = chat_.port();
        options.logSink = [](const std::string&) {};
        options.clock = [] { return kStartTime; };
        service_ = std::make_unique<gs::GameService>(options);
        std::string error;
        ASSERT_TRUE(service_->open(&error)) << error;
        service_->setSelfBase(server().base());
        server().setWorld(std::make_shared<GameServerWorld>(*service_));
        // The chat address is not a call of the URL table: route it to the service by hand.
        server().http().respondWith("/chat/address", [this](const testsupport::CapturedRequest& request) {
            testsupport::Reply reply;
            GameServerWorld(*service_).answer(128, request, reply);
            return reply;
        });
        tq::MenuMain::initposeserver = false;
    }

    void TearDown() override {
        HubTest::TearDown();
        chat_.stop();
    }

    // One call of the login road, sent straight to the service the way the client sends it.
    template <class Request, class Response>
    Response call(int code, const Request& request) {
        int length = 0;
        boost::shared_array<char> bytes = Thriftserialize::serialize(&request, &length);
        gs::HttpCall http;
        http.method = "POST";
        const std::string url = tq::Server::sharedServer()->getUrls().at(code);
        http.path = url.substr(server().base().size());
        http.body.assign(bytes.get(), size_t(length));
        http.remoteAddress = "127.0.0.1";
        const gs::HttpReply reply = service_->handle(http);
        Response answer;
        EXPECT_EQ(reply.status, 200) << http.path;
        EXPECT_TRUE(Thriftserialize::deserialize(&answer, reply.body.data(), int(reply.body.size())));
        EXPECT_EQ(answer.Result, 0) << http.path << ": " << answer.Message;
        return answer;
    }

    // The login road with the world's demo account: automatic login, server list, configuration
    // and user record, stored where the login flow leaves them.
    void logInAsDemoAccount() {
        ts::autoLogin::Request login;
        login.__set_AccountToken("demo-account-token");
        login.__set_UserId(1001);
        const ts::autoLogin::Response logged =
            call<ts::autoLogin::Request, ts::autoLogin::Response>(124, login);
        auto& active = store().getAccountSystem().ActiveLoginInfo;
        active.__set_UserId(1001);
        active.__set_GameToken(logged.NewGameToken);
        active.__set_AccountId("demo-account");
        active.__set_ServerId(logged.ServerId);

        ts::getServerList::Request list;
        const auto servers = call<ts::getServerList::Request, ts::getServerList::Response>(122, list);
        ASSERT_EQ(servers.ServerList.count(logged.ServerId), 1u);
        for (const auto& entry : servers.ServerList) store().getId2ServerList()[entry.first] = entry.second;
        store().setCrtSelectServer(logged.ServerId);

        ts::getGlobalVals::Request config;
        config.__set_ClientInfo(store().makeClientInfo());
        config.__set_UserId(1001);
        store().setGlobalVals(
            call<ts::getGlobalVals::Request, ts::getGlobalVals::Response>(4, config).GlobalVals);

        ts::getUserBase::Request base;
        base.__set_ClientInfo(store().makeClientInfo());
        base.__set_UserId(1001);
        world_ = call<ts::getUserBase::Request, ts::getUserBase::Response>(0, base).UserBase;
        store().setUserbase(world_);
    }

    tools::StandInChatServer chat_;
    std::unique_ptr<gs::GameService> service_;
    clubsim::structs::Userbase world_;
};

TEST_F(HubEndToEndTest, AfterLoginTheHubShowsTheWorldsClubAndTheRemoteReachesEveryButton) {
    logInAsDemoAccount();
    ASSERT_EQ(world_.Id, 1001);
    // The harness's own user was of level 10 with 50 energy; the world's starter club is not.
    ASSERT_NE(world_.Level, 10);
    ASSERT_NE(world_.Energy, 50);

    tq::MenuMain* hub = open<tq::MenuMain>();
    settle();
    frame();
    for (int code : {45, 127, 12}) EXPECT_EQ(server().count(code), 1u) << "call " << code;
    EXPECT_EQ(user().SoftMoney, world_.SoftMoney) << "the user values answer keeps the world's figures";
    EXPECT_EQ(textOf("moneyL", find("nodeSoftMoney")), QuorvelLib::i2string(world_.SoftMoney));
    EXPECT_EQ(textOf("moneyL", find("nodeHardMoney")), QuorvelLib::i2string(world_.HardMoney));
    EXPECT_EQ(textOf("level"), "Level: " + QuorvelLib::i2string(world_.Level));
    EXPECT_EQ(textOf("energy").rfind(QuorvelLib::string_format("%d/%d", world_.Energy, world_.EnergyMax), 0),
              0u)
        << textOf("energy");

    // The chat address of the world's server starts the chat client against the chat stand-in,
    // which sees the logged-in user register.
    // The chat client connects on its own thread and registers in the frame after the connect,
    // so frames (of no game time) run while it connects.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitLimitSeconds);
    while (chat_.journal().registrations().empty() && std::chrono::steady_clock::now() < limit) {
        frame(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(chat_.journal().registrations().empty()) << "no registration reached the chat stand-in";
    EXPECT_EQ(chat_.journal().registrations().front()->chat.ClientInfo.UserId, 1001);

    // Breadth first over the remote's arrows from the mode button: every button that shows is
    // reached with the remote alone.
    std::set<std::string> visible;
    for (const auto& entry : hub->getKeyControl().getButtons()) {
        if (shown(entry.second.name)) visible.insert(entry.second.name);
    }
    EXPECT_GT(visible.size(), 20u);
    EXPECT_EQ(reachedByRemote(hub), visible);
}

}  // namespace
