#pragma once
// The stand-in game server in-process on loopback and a real screen that talks to it through the
// game's own request layer (the URL table, sendBinaryRequestone, the engine's HTTP client): the
// fixture of the server's tests. Answers are read back in the screen's handler, as a screen does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "autoLogin_types.h"
#include "codec/ResponseCatalogue.h"
#include "codec/Thriftserialize.h"
#include "framework/Director.h"
#include "framework/Scene.h"
#include "net/PlainServerBases.h"
#include "net/Server.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "quickStart_types.h"
#include "tests/framework/ScreenFixtures.h"
#include "tests/support/Frames.h"
#include "tests/support/TempRoots.h"
#include "tools/gameserver/Server.h"
#include "tools/gameserver/State.h"

namespace gameservertest {

// What the screen's handler saw of one answer.
struct Answer {
    bool succeeded = false;
    long status = 0;
    int code = 0;
    std::vector<char> body;
    std::string text() const { return std::string(body.begin(), body.end()); }
};

class AnsweringScreen : public screentest::RecordingScreen {
public:
    AnsweringScreen(screentest::HookLog* log, std::vector<Answer>* answers)
        : RecordingScreen("server test", log), answers_(answers) {}

    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override {
        QuorvelLib::Scene::onHttpRequestCompleted(client, response);
        Answer a;
        a.succeeded = response->isSucceed();
        a.status = response->getResponseCode();
        a.code = std::atoi(response->getHttpRequest()->getTag().c_str());
        a.body = response->getResponseBody();
        answers_->push_back(a);
    }

private:
    std::vector<Answer>* answers_;
};

class ServerTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        state = roots.base() + "/state";
        ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
        screen = screentest::createScreen<AnsweringScreen>(&hooks, &answers);
        QuorvelLib::Director::runWithScene(screen);
        testsupport::step();
        startServer();
    }

    void TearDown() override {
        server.reset();
        ScreenTest::TearDown();
    }

    clubsim::gameserver::ServerOptions options() {
        clubsim::gameserver::ServerOptions o;
        o.stateDir = state;
        o.chatPort = 4242;
        o.clock = [this] { return clockNow.load(); };
        o.logSink = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            log.push_back(line);
        };
        return o;
    }

    // A new server process stands in: a fresh server over the same state folder.
    void startServer(clubsim::gameserver::ServerOptions o) {
        server.reset();
        server = std::make_unique<clubsim::gameserver::Server>(std::move(o));
        ASSERT_NE(server->start(0), 0) << server->error();
        pointAt(server->baseUrl());
    }
    void startServer() { startServer(options()); }

    // The login server's and the account service's base, and the game server's.
    void pointAt(const std::string& base) {
        tq::ServerBases::plain().setLoginServer(base);
        tq::ServerBases::plain().setQvrAccountServer(base);
        tq::Server::sharedServer()->setHostIp(base);
        tq::Server::sharedServer()->refreshUrls();
        engine::HttpClient::getInstance()->setTimeoutForConnectMs(3000);
        engine::HttpClient::getInstance()->setTimeoutForReadMs(5000);
    }

    // Frames, with the network given time between them, until the answer of the code is in.
    Answer waitFor(int code) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            for (size_t i = 0; i < answers.size(); ++i) {
                if (answers[i].code == code) {
                    Answer a = answers[i];
                    answers.erase(answers.begin() + long(i));
                    return a;
                }
            }
            testsupport::step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "no answer for " << code;
        return Answer();
    }

    // Posts the record under its code and decodes the answer as the code's response record.
    template <int Code>
    Thriftserialize::ResponseFor<Code> call(tq::RequestFor<Code> request) {
        screen->sendBinaryRequestone(Code, &request, nullptr);
        const Answer a = waitFor(Code);
        EXPECT_TRUE(a.succeeded) << Code;
        Thriftserialize::ResponseFor<Code> decoded;
        EXPECT_TRUE(Thriftserialize::deserializeResponse(&decoded, a.body)) << Code;
        return decoded;
    }

    // Logs an account of world/accounts.json in (the demo account unless another is named): the
    // calls that follow go out as its club.
    void logInAccount(int32_t id = 1001, const std::string& token = "demo-account-token") {
        clubsim::transport::autoLogin::Request login;
        login.__set_UserId(id);
        login.__set_AccountToken(token);
        const auto answer = call<124>(login);
        ASSERT_EQ(answer.Result, 0);
        userId = id;
        gameToken = answer.NewGameToken;
    }

    // A new club of the server (quick start on the platform user uuid) logged in: the calls that
    // follow go out as it.
    void newClub(const std::string& uuid) {
        clubsim::transport::quickStart::Request start;
        start.__set_ServerId(1);
        start.__set_UUID(uuid);
        const auto created = call<123>(start);
        ASSERT_EQ(created.Result, 0) << created.Message;
        userId = created.UserId;
        gameToken = created.NewGameToken;
    }

    // A call of the logged-in user: the header and the user id filled in.
    template <int Code, class Request = tq::RequestFor<Code>>
    Thriftserialize::ResponseFor<Code> ask(Request request = Request()) {
        request.__set_ClientInfo(header());
        request.__set_UserId(userId);
        return call<Code>(request);
    }

    // The request header of a logged-in user.
    clubsim::structs::structClientInfo header() const {
        clubsim::structs::structClientInfo info;
        info.__set_UserId(userId);
        info.__set_Token(gameToken);
        info.__set_UDID(udid);
        return info;
    }

    std::vector<std::string> logLines() {
        std::lock_guard<std::mutex> lock(logMutex);
        return log;
    }

    // The state folder's store as one JSON document, in the form of the state.json of earlier
    // versions (what `clubsim_gameserver --export` prints).
    std::string savedState() {
        std::string text, error;
        EXPECT_TRUE(clubsim::gameserver::State::exportJson(state, &text, &error)) << error;
        return text;
    }
    // Every byte the store keeps on disk: the database and its write-ahead log.
    std::string storedBytes() {
        return testsupport::TempRoots::readFile(state + "/state.db") +
               testsupport::TempRoots::readFile(state + "/state.db-wal");
    }
    // The server stopped and the folder left with this state.json of an earlier version and no
    // database, as a folder of an earlier version is: the next start imports it.
    void replaceSavedState(const std::string& json) {
        server.reset();
        for (const char* file : {"/state.db", "/state.db-wal", "/state.db-shm"})
            std::remove((state + file).c_str());
        testsupport::TempRoots::writeFile(state + "/state.json", json);
    }
    // SQL on the state folder's database through a connection of the test's own, beside the
    // server's: a trigger that fails a write stands for a disk that fails.
    void onStore(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((state + "/state.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        sqlite3_busy_timeout(db, 10000);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    testsupport::TempRoots roots;
    std::string state;
    std::unique_ptr<clubsim::gameserver::Server> server;
    AnsweringScreen* screen = nullptr;
    std::vector<Answer> answers;
    std::mutex logMutex;
    std::vector<std::string> log;
    int32_t userId = 0;
    std::string gameToken;
    std::string udid;
    // The server's clock, seconds since the epoch; a test moves it on.
    std::atomic<int64_t> clockNow{1'700'000'000};
};

}  // namespace gameservertest
