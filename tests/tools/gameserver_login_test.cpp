// The login road against the stand-in server over real HTTP, from the game's own start-up wiring:
// the login server's address from the platform SDK's answer, the device id, the avatar catalogue
// GET, the server list, a quick start and the automatic login, then the sixteen data calls in the
// order the login flow sends them, all telling one consistent world.
#include "tests/tools/gameserver_fixture.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "all_record_headers.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "platform/engine/Md5.h"
#include "tools/gameserver/ClientWiring.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

class LoginRoadTest : public ServerTest {
protected:
    // The start-up of the game: the platform's answer, the state store, the URL table.
    void startUp() {
        const auto addresses = clubsim::gameserver::ClientAddresses::of(server->baseUrl());
        clubsim::gameserver::scriptPlatformLogin(addresses);
        ASSERT_TRUE(Iapmgr::getme()->init());
        tq::GlobalData::sharedGlobalData()->loadConfig();
        clubsim::gameserver::wireGameStore(addresses);
        tq::Server::sharedServer()->setHostIp("");
        tq::Server::sharedServer()->refreshUrls();
        engine::HttpClient::getInstance()->setTimeoutForReadMs(5000);
    }

    // 126, 112, 122, 123, 124: a device, the catalogue, the servers, a new club and its login.
    void logIn() {
        ts::getUDID::Request device;
        device.__set_ClientInfo(header());
        const ts::getUDID::Response udidAnswer = call<126>(device);
        ASSERT_EQ(udidAnswer.Result, 0);
        ASSERT_FALSE(udidAnswer.UDID.empty());
        udid = udidAnswer.UDID;

        screen->sendRequest(112, tq::Server::sharedServer()->getUrl(112));
        const Answer catalogueAnswer = waitFor(112);
        ASSERT_TRUE(Thriftserialize::deserializeResponse(&catalogue, catalogueAnswer.body));
        ASSERT_EQ(catalogue.Result, 0);

        ts::getServerList::Request list;
        list.__set_ClientInfo(header());
        servers = call<122>(list);
        ASSERT_EQ(servers.Result, 0);
        ASSERT_EQ(servers.ServerList.count(servers.DefaultServerId), 1u);

        ts::quickStart::Request start;
        start.__set_ClientInfo(header());
        start.__set_ServerId(servers.DefaultServerId);
        start.__set_UUID("platform-user-7");
        const ts::quickStart::Response created = call<123>(start);
        ASSERT_EQ(created.Result, 0);
        ASSERT_GT(created.UserId, 0);
        userId = created.UserId;
        accountToken = created.AccountToken;

        ts::autoLogin::Request login;
        login.__set_ClientInfo(header());
        login.__set_UserId(userId);
        login.__set_AccountToken(accountToken);
        const ts::autoLogin::Response loggedIn = call<124>(login);
        ASSERT_EQ(loggedIn.Result, 0);
        ASSERT_FALSE(loggedIn.NewGameToken.empty());
        ASSERT_EQ(servers.ServerList.count(loggedIn.ServerId), 1u);
        gameToken = loggedIn.NewGameToken;
        // What the login flow does with the answer: the chosen server's host for the game calls.
        tq::Server::sharedServer()->setHostIp(servers.ServerList[loggedIn.ServerId].Host);
        tq::Server::sharedServer()->refreshUrls();
    }


    ts::getAvatarSymbol::Response catalogue;
    ts::getServerList::Response servers;
    std::string accountToken;
};

TEST_F(LoginRoadTest, TheStartUpWiringReachesTheLoginServerOnly) {
    startUp();
    const std::string base = server->baseUrl();
    EXPECT_EQ(tq::Server::sharedServer()->getUrl(122), base + "/tq_login_server/getServerList.php");
    EXPECT_EQ(tq::Server::sharedServer()->getUrl(116), base + "/qvr_account/changePasswd.php");
    EXPECT_EQ(tq::Server::sharedServer()->getUrl(0), "") << "no game server before the login";
    EXPECT_EQ(std::string(tq::Server::sharedServer()->geturlTex()), base);
}

TEST_F(LoginRoadTest, TheLoginRoadTellsOneConsistentWorld) {
    startUp();
    ASSERT_NO_FATAL_FAILURE(logIn());
    for (const auto& entry : servers.ServerList) {
        EXPECT_EQ(entry.second.Host, server->baseUrl());
        EXPECT_EQ(entry.second.ChatServer, server->baseUrl() + "/chat/address");
    }
    EXPECT_FALSE(catalogue.Avatars.empty());

    // The sixteen data calls, in the order of the login flow.
    ts::getGlobalVals::Request configRequest;
    configRequest.__set_ClientMD5("");
    const auto config = ask<4>(configRequest);
    ASSERT_EQ(config.Result, 0);
    EXPECT_TRUE(config.GlobalVals.AvatarSystemDef.Avatars == catalogue.Avatars) << "one avatar catalogue";
    EXPECT_TRUE(config.GlobalVals.SymbolSystemDef.Symbols == catalogue.Symbols);
    ASSERT_FALSE(config.GlobalVals.PlayersDic.empty());

    const auto data = ask<1>();
    ASSERT_EQ(data.Result, 0);
    EXPECT_EQ(data.UserBaseInfo.Id, userId);
    EXPECT_EQ(data.UserBaseInfo.CurServerTime, 1'700'000'000);
    EXPECT_EQ(catalogue.Avatars.count(data.UserBaseInfo.AvatarId), 1u)
        << "the user's avatar is in the catalogue";
    const auto& team = data.UserTeam;
    ASSERT_EQ(team.Formations.count(team.CurrentFormationId), 1u);
    const auto& lineUp = team.Formations.at(team.CurrentFormationId);
    const auto& formations = config.GlobalVals.FormationSystem.Id2DefaultFormations;
    ASSERT_EQ(formations.count(int16_t(team.CurrentFormationId)), 1u);
    const auto& poses = formations.at(int16_t(team.CurrentFormationId)).FormPoses;
    ASSERT_EQ(lineUp.TeamPositions.position2players.size(), poses.size()) << "a complete line-up";
    std::set<int64_t> onPitch;
    for (int16_t pose : poses) {
        ASSERT_EQ(lineUp.TeamPositions.position2players.count(pose), 1u) << pose;
        const int64_t id = lineUp.TeamPositions.position2players.at(pose);
        ASSERT_EQ(team.Players.count(int32_t(id)), 1u) << "player " << id << " is in the squad";
        EXPECT_EQ(team.Players.at(int32_t(id)).PlayerId, int32_t(id)) << "a card's PlayerId is its key";
        EXPECT_EQ(config.GlobalVals.PlayersDic.count(team.Players.at(int32_t(id)).UniqueID), 1u)
            << "its UniqueID names its catalogue card";
        EXPECT_EQ(data.PlayersState.at(int32_t(id)), 1) << "flagged as in the line-up";
        onPitch.insert(id);
    }
    EXPECT_EQ(onPitch.size(), poses.size()) << "nobody plays twice";
    EXPECT_EQ(lineUp.TeamPositions.position2players.count(10), 1u) << "a keeper";
    EXPECT_EQ(onPitch.count(lineUp.Captain), 1u) << "the captain plays";
    EXPECT_GT(team.Players.size(), onPitch.size()) << "a bench";

    EXPECT_EQ(ask<183>().Result, 0);
    EXPECT_EQ(ask<64>().Result, 0);
    EXPECT_EQ(ask<139>().Result, 0);
    EXPECT_EQ(ask<140>().Result, 0);
    const auto chapters = ask<5>();
    ASSERT_EQ(chapters.Result, 0);
    ASSERT_FALSE(chapters.ChaptersNormal.empty());
    ASSERT_FALSE(chapters.ChaptersNormal[0].ClubList.empty());
    EXPECT_EQ(chapters.ChaptersNormal[0].ClubList[0].Id, data.UserBaseInfo.LastNormalId)
        << "a new club starts at the first stage";
    const auto tasks = ask<93>();
    EXPECT_EQ(tasks.Result, 0);
    const auto taskRewards = ask<94>();
    EXPECT_EQ(taskRewards.Result, 0);
    for (const auto& task : tasks.Tasks)
        EXPECT_EQ(taskRewards.AllTasksRewardsList.count(task.first), 1u) << task.first;
    EXPECT_EQ(ask<164>().Result, 0);
    EXPECT_EQ(ask<130>().Result, 0);
    EXPECT_EQ(ask<166>().Result, 0);
    EXPECT_EQ(ask<84>().Result, 0);
    const auto notices = ask<86>();
    EXPECT_EQ(notices.Result, 0);
    ASSERT_EQ(notices.SystemNotices.size(), 2u) << "the world's notices.json holds two";
    EXPECT_EQ(notices.SystemNotices[0].Title.Content, "Welcome to the harbour");
    EXPECT_EQ(ask<130>().StatusPerProduct.size(), 6u) << "a new club: every pack's first-purchase bonus open";
    ts::getBroadcasting::Request broadcast;
    broadcast.__set_IsGlobal(true);
    const auto broadcasts = ask<158>(broadcast);
    EXPECT_EQ(broadcasts.Result, 0);
    EXPECT_FALSE(broadcasts.BroadcastingList.empty());
    ts::getGuildDetail::Request guild;
    guild.__set_GuildId(-1);
    EXPECT_EQ(ask<70>(guild).Result, 1) << "a club without a guild";

    // The next login sends the MD5 of the saved answer: the configuration is then current.
    configRequest.__set_ClientInfo(header());
    configRequest.__set_UserId(userId);
    screen->sendBinaryRequestone(4, &configRequest, nullptr);
    const Answer fresh = waitFor(4);
    ASSERT_TRUE(fresh.succeeded);
    const std::string md5 = engine::Md5::ofBuffer(fresh.body.data(), fresh.body.size());
    const struct {
        std::string md5;
        int result;
    } cases[] = {{md5, 1}, {std::string(md5.rbegin(), md5.rend()), 0}, {"", 0}};
    for (const auto& c : cases) {
        configRequest.__set_ClientMD5(c.md5);
        const auto answer = ask<4>(configRequest);
        EXPECT_EQ(answer.Result, c.result) << c.md5;
        EXPECT_EQ(answer.GlobalVals.PlayersDic.empty(), c.result == 1) << c.md5;
    }
}

TEST_F(LoginRoadTest, TokensAreCheckedAndNeverLogged) {
    startUp();
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_EQ(ask<0>().Result, 0);

    // Another login hands out a new game token: the old one no longer answers.
    const std::string old = gameToken;
    ts::autoLogin::Request login;
    login.__set_UserId(userId);
    login.__set_AccountToken(accountToken);
    const auto again = call<124>(login);
    ASSERT_EQ(again.Result, 0);
    ASSERT_NE(again.NewGameToken, old);
    const struct {
        const char* name;
        std::string token;
        int32_t user;
        int result;
    } cases[] = {
        {"the old token", old, userId, -5},
        {"no token", "", userId, -5},
        {"another user's id", again.NewGameToken, userId + 1, -5},
        {"the new token", again.NewGameToken, userId, 0},
    };
    for (const auto& c : cases) {
        ts::getUserBase::Request request;
        clubsim::structs::structClientInfo info = header();
        info.__set_Token(c.token);
        info.__set_UserId(c.user);
        request.__set_ClientInfo(info);
        const auto answer = call<0>(request);
        EXPECT_EQ(answer.Result, c.result) << c.name;
        EXPECT_EQ(answer.UserBase.Id, c.result == 0 ? userId : 0) << c.name;
    }
    ts::autoLogin::Request wrong;
    wrong.__set_UserId(userId);
    wrong.__set_AccountToken("not-the-account-token");
    EXPECT_EQ(call<124>(wrong).Result, -5);

    // Every call is one JSON line with its decoded record, its tokens blanked.
    const std::vector<std::string> lines = logLines();
    bool sawLogin = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(accountToken), std::string::npos) << line;
        EXPECT_EQ(line.find(old), std::string::npos) << line;
        EXPECT_EQ(line.find(again.NewGameToken), std::string::npos) << line;
        sawLogin = sawLogin || line.find("{\"call\":\"autoLogin\",\"code\":124,\"request\":{") == 0;
    }
    EXPECT_TRUE(sawLogin);
    // The store keeps digests only, in every byte of its files.
    EXPECT_NE(savedState().find("GameTokenDigest"), std::string::npos);
    const std::string saved = storedBytes();
    EXPECT_NE(saved.find("GameTokenDigest"), std::string::npos);
    EXPECT_EQ(saved.find(again.NewGameToken), std::string::npos);
    EXPECT_EQ(saved.find(accountToken), std::string::npos);
}

TEST_F(LoginRoadTest, AccountCancellationBansThePlatformUsersAccountAndNothingElse) {
    startUp();
    ASSERT_NO_FATAL_FAILURE(logIn());
    auto cancellation = [this](int32_t userId, const std::string& guid, int32_t type,
                               const std::string& token) {
        ts::banUser::Request request;
        request.__set_ClientInfo(header());
        request.__set_UserId(userId);
        request.__set_GUID(guid);
        request.__set_GType(type);
        request.__set_Token(token);
        return call<9>(request).Result;
    };
    // Other forms of the request, or another platform user, are refused and change nothing.
    EXPECT_EQ(cancellation(userId, "platform-user-7", 0, ""), -1);
    EXPECT_EQ(cancellation(-1, "platform-user-7", 3, ""), -1);
    EXPECT_EQ(cancellation(-1, "platform-user-7", 0, accountToken), -1);
    EXPECT_EQ(cancellation(-1, "someone-else", 0, ""), -1);
    ts::autoLogin::Request login;
    login.__set_ClientInfo(header());
    login.__set_UserId(userId);
    login.__set_AccountToken(accountToken);
    EXPECT_EQ(call<124>(login).Result, 0);

    // The title screen's request cancels the account: it logs in no more, also after a restart.
    EXPECT_EQ(cancellation(-1, "platform-user-7", 0, ""), 0);
    EXPECT_EQ(call<124>(login).Result, -40);
    startServer();  // a new server over the same state folder, at a new address
    startUp();
    EXPECT_EQ(call<124>(login).Result, -40);
    ts::getAccountUserList::Request clubs;
    clubs.__set_ClientInfo(header());
    clubs.__set_Token(accountToken);
    EXPECT_EQ(call<125>(clubs).Result, -40);
    ts::quickStart::Request start;
    start.__set_ClientInfo(header());
    start.__set_UUID("platform-user-7");
    EXPECT_EQ(call<123>(start).Result, -40);
}

// The demo clubs of the login's two waits: a PvP match running at the first login answers the
// game data with Result 1 and its seconds until it ends; the intro is ahead until the club is
// named. The rising club starts with its experience, 10 short of its next level, so the boost
// of the friend who calls it for help lifts it a level. A world whose account gives one of
// these fields out of its form does not start.
TEST_F(LoginRoadTest, TheDemoClubsOfTheLoginsWaitsAreTheWorldsOwn) {
    const int64_t start = clockNow;
    ASSERT_NO_FATAL_FAILURE(logInAccount(1007, "demo-playing-token"));
    auto data = ask<1>();
    EXPECT_EQ(int(data.Result), 1);
    EXPECT_EQ(int(data.BlockCountDown), 30);
    clockNow = start + 29;
    EXPECT_EQ(int(ask<1>().BlockCountDown), 1);
    clockNow = start + 30;
    data = ask<1>();
    EXPECT_EQ(int(data.Result), 0);
    EXPECT_EQ(data.UserBaseInfo.Id, 1007);

    ASSERT_NO_FATAL_FAILURE(logInAccount(1006, "demo-newcomer-token"));
    EXPECT_TRUE(ask<1>().UserBaseInfo.Tutorial);
    ts::setName::Request name;
    name.__set_Name("");
    EXPECT_NE(int(ask<109>(name).Result), 0);
    EXPECT_TRUE(ask<1>().UserBaseInfo.Tutorial) << "a refused name leaves the intro ahead";
    name.__set_Name("Quayside Rovers");
    EXPECT_EQ(int(ask<109>(name).Result), 0);
    EXPECT_FALSE(ask<1>().UserBaseInfo.Tutorial);

    ASSERT_NO_FATAL_FAILURE(logInAccount(1008, "demo-rising-token"));
    const auto rising = ask<1>().UserBaseInfo;
    EXPECT_EQ(rising.Exp, 190);
    ts::boostFriend::Request boost;
    boost.__set_FriendId(2001);
    const auto boosted = ask<51>(boost);
    ASSERT_EQ(int(boosted.Result), 0);
    EXPECT_EQ(boosted.UserBase.Level, rising.Level + 1);
    EXPECT_EQ(boosted.UserBase.Exp, 10);

    const std::string world = roots.base() + "/world";
    ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + world + "'").c_str()), 0);
    std::stringstream committed;
    committed << std::ifstream(world + "/accounts.json").rdbuf();
    const std::string accounts = committed.str();
    const struct {
        const char* given;
        const char* changed;
        const char* error;
    } cases[] = {
        {"\"PvPMatchRunning\": 30", "\"PvPMatchRunning\": 0", "].PvPMatchRunning: "},
        {"\"PvPMatchRunning\": 30", "\"PvPMatchRunning\": 128", "].PvPMatchRunning: "},
        {"\"PvPMatchRunning\": 30", "\"PvPMatchRunning\": \"30\"", "].PvPMatchRunning: "},
        {"\"Tutorial\": true", "\"Tutorial\": 1", "].Tutorial: "},
        {"\"Exp\": 190", "\"Exp\": -1", "].Exp: "},
        {"\"Exp\": 190", "\"Exp\": \"190\"", "].Exp: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        std::string changed = accounts;
        ASSERT_NE(changed.find(c.given), std::string::npos);
        changed.replace(changed.find(c.given), std::string(c.given).size(), c.changed);
        std::ofstream(world + "/accounts.json") << changed;
        auto o = options();
        o.worldDir = world;
        clubsim::gameserver::Server refused(std::move(o));
        EXPECT_EQ(refused.start(0), 0);
        EXPECT_NE(refused.error().find(c.error), std::string::npos) << refused.error();
    }
}

}  // namespace
}  // namespace gameservertest
