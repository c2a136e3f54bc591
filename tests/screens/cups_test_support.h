#pragma once
// What the cup screens' tests share: cups and their records, the match log of a computed match,
// and a fixture whose unanswered calls go to the stand-in game server in process, on a clock the
// test moves.
#include <atomic>
#include <memory>
#include <string>

#include "autoLogin_types.h"
#include "championship_types.h"
#include "codec/Thriftserialize.h"
#include "getChampionshipMatchLog_types.h"
#include "getChampionshipStateTime_types.h"
#include "getGlobalVals_types.h"
#include "getServerList_types.h"
#include "getUserBase_types.h"
#include "net/Server.h"
#include "tests/screens/GameServiceWorld.h"
#include "tests/support/ScreenTest.h"
#include "tools/gameserver/GameService.h"

namespace cupstest {

using testsupport::Key;
namespace gs = clubsim::gameserver;
namespace ts = clubsim::transport;

inline clubsim::structs::Championship cup(int id, int championshipId, int state, int season = 2) {
    clubsim::structs::Championship c;
    c.__set_Id(id);
    c.__set_ChampionshipId(championshipId);
    c.__set_Name("Cup " + std::to_string(id));
    c.__set_Season(int8_t(season));
    c.__set_CurrentState(clubsim::structs::Chshp_State::type(state));
    c.__set_SignUpBrief("Level " + std::to_string(championshipId));
    c.__set_Icon("cup1");
    c.__set_TitleImg("cup1");
    return c;
}

inline ts::getChampionshipStateTime::Response stateAnswer(int state, int start, int end, int server,
                                                          bool signedUp) {
    ts::getChampionshipStateTime::Response answer;
    answer.__set_CurrentState(clubsim::structs::Chshp_State::type(state));
    answer.__set_StartTime(start);
    answer.__set_EndTime(end);
    answer.__set_ServerTime(server);
    answer.__set_SuccessSignUp(signedUp);
    return answer;
}

template <class R>
std::string bytesOf(const R& record) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
    return std::string(bytes.get(), size_t(length));
}

// A match log of two one-player teams and a 2:1 result.
inline ts::getChampionshipMatchLog::Response matchLog(int id) {
    clubsim::structs::Userteam home;
    home.__set_TeamID(11);
    home.__set_Name("Home side");
    clubsim::structs::Userteam away;
    away.__set_TeamID(12);
    away.__set_Name("Away side");
    clubsim::structs::GameResult result;
    result.__set_Score0(2);
    result.__set_Score1(1);
    ts::getChampionshipMatchLog::Response answer;
    answer.ChampionshipMatchLog.__set_Id(id);
    answer.ChampionshipMatchLog.__set_UserTeam0(bytesOf(home));
    answer.ChampionshipMatchLog.__set_UserTeam1(bytesOf(away));
    answer.ChampionshipMatchLog.__set_Playback(bytesOf(result));
    return answer;
}

using GameServerWorld = testsupport::GameServiceWorld;

class CupTest : public testsupport::ScreenTest {
protected:
    // The world's veteran club, past the cups' level gate.
    static constexpr int kVeteranId = 1002;

    // Starts the stand-in game server on the test's server clock, keeping its state in the folder
    // when one is given.
    void startServer(const std::string& stateDir = "") {
        gs::ServerOptions options;
        options.logSink = [](const std::string&) {};
        options.clock = [this] { return serverClock_.load(); };
        options.stateDir = stateDir;
        service_ = std::make_unique<gs::GameService>(options);
        std::string error;
        ASSERT_TRUE(service_->open(&error)) << error;
        service_->setSelfBase(server().base());
        server().setWorld(std::make_shared<GameServerWorld>(*service_));
    }

    template <class Request, class Response>
    Response call(int code, const Request& request, bool expectSuccess = true) {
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
        EXPECT_TRUE(Thriftserialize::deserialize(&answer, reply.body.data(), int(reply.body.size())));
        if (expectSuccess) {
            EXPECT_EQ(answer.Result, 0) << http.path << ": " << answer.Message;
        }
        return answer;
    }

    // The login road's answers for the veteran club, stored where the login flow leaves them.
    void logInAsVeteran() {
        // The store keeps one user's record: the harness's own goes for the veteran's.
        store().getUserbase() = clubsim::structs::Userbase();
        ts::autoLogin::Request login;
        login.__set_AccountToken("demo-veteran-token");
        login.__set_UserId(kVeteranId);
        const auto logged = call<ts::autoLogin::Request, ts::autoLogin::Response>(124, login);
        auto& active = store().getAccountSystem().ActiveLoginInfo;
        active.__set_UserId(kVeteranId);
        active.__set_GameToken(logged.NewGameToken);
        active.__set_AccountId("demo-veteran");
        active.__set_ServerId(logged.ServerId);
        ts::getServerList::Request list;
        const auto servers = call<ts::getServerList::Request, ts::getServerList::Response>(122, list);
        for (const auto& entry : servers.ServerList) store().getId2ServerList()[entry.first] = entry.second;
        store().setCrtSelectServer(logged.ServerId);
        ts::getGlobalVals::Request config;
        config.__set_ClientInfo(store().makeClientInfo());
        config.__set_UserId(kVeteranId);
        store().setGlobalVals(
            call<ts::getGlobalVals::Request, ts::getGlobalVals::Response>(4, config).GlobalVals);
        ts::getUserBase::Request base;
        base.__set_ClientInfo(store().makeClientInfo());
        base.__set_UserId(kVeteranId);
        store().setUserbase(call<ts::getUserBase::Request, ts::getUserBase::Response>(0, base).UserBase);
    }

    // The stand-in server's clock, seconds since the epoch.
    std::atomic<int64_t> serverClock_{kStartTime};
    std::unique_ptr<gs::GameService> service_;
};

}  // namespace cupstest
