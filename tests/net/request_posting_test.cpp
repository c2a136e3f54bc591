// Request records posted by call code from a screen to a real HTTP server on 127.0.0.1, with
// the URLs of the server's call table: the body, headers, method, tag and user data of what goes
// out, answers dropped for a screen that has gone, answers of one code told apart, and every
// record of the catalogue posted and its scripted answer decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "all_record_headers.h"
#include "codec/ResponseCatalogue.h"
#include "codec/Thriftserialize.h"
#include "framework/Director.h"
#include "framework/Scene.h"
#include "net/PlainServerBases.h"
#include "net/RequestCatalogue.h"
#include "net/RequestUserData.h"
#include "net/Server.h"
#include "net/ServerCalls.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Log.h"
#include "tests/codec/FilledRecords.h"
#include "tests/framework/ScreenFixtures.h"
#include "tests/support/Frames.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using engine::Log;
using QuorvelLib::Director;
using screentest::HookLog;
using screentest::RecordingScreen;
using testsupport::CapturedRequest;
using testsupport::LoopbackHttpServer;
using testsupport::Reply;
using tq::RequestUserData;
using namespace std::chrono_literals;

// What a screen's handler saw, copied out while the response was alive.
struct Answer {
    std::string screen;
    bool succeeded = false;
    std::string tag;
    void* userData = nullptr;
    // The text behind the user data, read in the handler through the screen's own table.
    std::string userText;
    std::vector<char> body;
};

// A screen that runs the base handler first, as every screen does, and reads its user data
// back while it handles the answer.
class PostingScreen : public RecordingScreen {
public:
    PostingScreen(std::string name, HookLog* log, std::vector<Answer>* answers)
        : RecordingScreen(std::move(name), log), answers_(answers) {}

    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override {
        QuorvelLib::Scene::onHttpRequestCompleted(client, response);
        Answer a;
        a.screen = getName();
        a.succeeded = response->isSucceed();
        a.tag = response->getHttpRequest()->getTag();
        a.userData = response->getHttpRequest()->getUserData();
        if (const std::string* text = RequestUserData::text(*this, a.userData)) a.userText = *text;
        a.body = response->getResponseBody();
        answers_->push_back(a);
    }

private:
    std::vector<Answer>* answers_;
};

class RequestPostingTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen = screentest::createScreen<PostingScreen>("A", &hooks, &answers);
        Director::runWithScene(screen);
        testsupport::step();
        // The three services on one loopback server: every URL of the table lands on it.
        tq::ServerBases::plain().setLoginServer(server.url());
        tq::ServerBases::plain().setQvrAccountServer(server.url());
        table = tq::Server::sharedServer();
        table->setHostIp(server.url());
        table->refreshUrls();
        shortTimeouts();
    }

    // Every screen's constructor puts the 5-second time-outs back.
    static void shortTimeouts() {
        engine::HttpClient::getInstance()->setTimeoutForConnectMs(3000);
        engine::HttpClient::getInstance()->setTimeoutForReadMs(3000);
    }

    std::string pathOf(int code) const { return table->getUrl(code).substr(server.url().size()); }

    // Frames, with the network given time between them, until the condition holds (bounded).
    static bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            testsupport::step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    bool waitForAnswers(size_t count) {
        return pumpUntil([&] { return answers.size() >= count; });
    }
    static bool waitForNothingPending() {
        return pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
    }

    LoopbackHttpServer server;
    tq::Server* table = nullptr;
    std::vector<Answer> answers;
    PostingScreen* screen = nullptr;
};

// --- One request --------------------------------------------------------------------------

struct OneRequestCase {
    const char* name;
    // Empty: the record at its defaults; else every text field filled from it.
    std::string text;
    bool withUserData;
};

TEST_F(RequestPostingTest, PostsTheRecordEncodingAsXmlUnderItsCode) {
    using Request = clubsim::transport::getFriends::Request;
    server.respond(pathOf(45), Reply::ok("answer"));
    const std::string url = server.url("/tq/getFriends.php");
    ASSERT_EQ(table->getUrl(45), url);
    const std::vector<OneRequestCase> cases = {
        {"defaults, no user data", "", false},
        {"over 1,024 bytes, user data", std::string(1100, 'f'), true},
    };
    for (const OneRequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        Log::clearCaptured();
        const size_t before = server.requestCount();
        void* userData =
            c.withUserData ? RequestUserData::keep(*screen, RequestUserData::kTargetClub, "{}") : nullptr;
        std::string encoding;
        std::string token;
        {
            Request record = c.text.empty() ? Request() : filled::make<Request>(c.text);
            encoding = filled::ownEncoding(record);
            token = record.ClientInfo.Token;
            screen->sendBinaryRequestone(45, &record, userData);
        }  // the record is gone right after the send
        EXPECT_EQ(screen->getWebLockCount(), 0) << "sending counts nothing";
        ASSERT_TRUE(waitForAnswers(1));

        const CapturedRequest sent = server.requests().at(before);
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.path, "/tq/getFriends.php");
        EXPECT_EQ(sent.header("Content-Type"), "text/xml");
        EXPECT_EQ(sent.body, encoding);
        // The header record is field 1; the record closes with its stop byte.
        ASSERT_GT(sent.body.size(), 3u);
        EXPECT_EQ(sent.body.substr(0, 3), std::string("\x0c\x00\x01", 3));
        EXPECT_EQ(sent.body.back(), '\0');
        if (!c.text.empty()) {
            EXPECT_GT(sent.body.size(), 1024u);
        }

        EXPECT_TRUE(answers[0].succeeded);
        EXPECT_EQ(answers[0].tag, "45");
        EXPECT_EQ(answers[0].userData, userData);
        EXPECT_EQ(answers[0].userText, c.withUserData ? "{}" : "");
        EXPECT_EQ(std::string(answers[0].body.begin(), answers[0].body.end()), "answer");
        EXPECT_TRUE(Log::contains("sendBinaryRequest,," + url));
        if (!token.empty()) {
            EXPECT_FALSE(Log::contains(token)) << "the login token is never logged";
        }
    }
}

// One record sent twice in a row, changed in between: the URL follows the code, and each body is
// the record as it was at its send.
TEST_F(RequestPostingTest, TheUrlFollowsTheCodeAndTheBodyTheRecordAtItsSend) {
    server.respond("/tq/callHelp.php", Reply::ok(""));
    server.respond("/tq/getHelpRemainTime.php", Reply::ok(""));
    clubsim::transport::callHelp::Request record = filled::make<clubsim::transport::callHelp::Request>();
    const std::string first = filled::ownEncoding(record);
    screen->sendBinaryRequestone(46, &record, nullptr);
    record.__set_UserId(record.UserId + 1);
    const std::string second = filled::ownEncoding(record);
    screen->sendBinaryRequestone(47, &record, nullptr);
    ASSERT_TRUE(waitForAnswers(2));

    std::map<std::string, std::string> bodies;
    for (const CapturedRequest& sent : server.requests()) bodies[sent.path] = sent.body;
    EXPECT_EQ(bodies, (std::map<std::string, std::string>{{"/tq/callHelp.php", first},
                                                          {"/tq/getHelpRemainTime.php", second}}));
    std::vector<std::string> tags;
    for (const Answer& a : answers) tags.push_back(a.tag);
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<std::string>{"46", "47"}));
}

TEST_F(RequestPostingTest, ANullRecordPostsNothing) {
    screen->sendBinaryRequestone(45, static_cast<clubsim::transport::getFriends::Request*>(nullptr), nullptr);
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);
    EXPECT_TRUE(Log::contains("sendBinaryRequestone failed, nothing posted for 45"));
    EXPECT_FALSE(Log::contains("sendBinaryRequest,,"));
}

// A code with no URL is posted to the empty URL and comes back as a failed transport.
TEST_F(RequestPostingTest, ACodeWithoutUrlIsAnsweredAsAFailedTransport) {
    ASSERT_EQ(table->getUrl(180), "");
    clubsim::transport::getFriends::Request record;
    screen->sendBinaryRequestone(180, &record, nullptr);
    screen->showWebHint();
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_FALSE(answers[0].succeeded);
    EXPECT_EQ(answers[0].tag, "180");
    EXPECT_EQ(screen->getWebLockCount(), 0) << "the failed transport lowers the count";
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(Log::contains("sendBinaryRequest,,"));
}

// --- Answers and screens ------------------------------------------------------------------

// The screen that sent is popped and destroyed while its answer is held; the answer, released
// afterwards, reaches neither its handler nor the user data in its string table. The screen
// below, whose answer is held as well, still gets its own.
TEST_F(RequestPostingTest, AnAnswerForAScreenDestroyedInFlightIsDropped) {
    server.respond(pathOf(8), Reply::heldUntilReleased("late"));
    server.respond(pathOf(5), Reply::heldUntilReleased("kept"));
    auto* covering = screentest::createScreen<PostingScreen>("B", &hooks, &answers);
    Director::pushScene(covering);
    testsupport::step();
    shortTimeouts();

    clubsim::transport::getClubTeam::Request stage;
    stage.__set_ClubId(3);
    covering->sendBinaryRequestone(8, &stage,
                                   RequestUserData::keep(*covering, RequestUserData::kOnStage, "{\"id\":3}"));
    covering->showWebHint();
    clubsim::transport::getChapters::Request chapters;
    screen->sendBinaryRequestone(5, &chapters, nullptr);
    ASSERT_TRUE(server.waitForHeld(2));

    Director::popScene();
    takeHooks();
    ASSERT_TRUE(pumpUntil([&] {
        const HookLog h = hooks;
        return std::find(h.begin(), h.end(), "B.destroyed") != h.end();
    }));
    server.releaseAll();
    ASSERT_TRUE(waitForNothingPending());
    testsupport::step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].screen, "A");
    EXPECT_EQ(answers[0].tag, "5");
}

// One request per account of getAccountUserList in flight at once, with the same tag: each
// answer is filed under the account its own request asked about.
TEST_F(RequestPostingTest, TwoRequestsOfOneCodeInFlightAreToldApartByUserData) {
    namespace call = clubsim::transport::getAccountUserList;
    // The server answers each request with a user of the account it names.
    server.respondWith(pathOf(125), [](const CapturedRequest& sent) {
        call::Request asked;
        Thriftserialize::deserialize(&asked, sent.body.data(), int(sent.body.size()));
        call::Response answer;
        call::LoginInfo user;
        user.__set_AccountId(asked.GUID);
        answer.LoginInfoList[7] = user;
        return Reply::heldUntilReleased(filled::ownEncoding(answer));
    });
    for (const std::string account : {"guid-a", "guid-b"}) {
        call::Request request;
        request.__set_GUID(account);
        screen->sendBinaryRequestone(125, &request, RequestUserData::keepSubject(*screen, 125, account));
    }
    ASSERT_TRUE(server.waitForHeld(2));
    server.releaseAll();
    ASSERT_TRUE(waitForAnswers(2));

    std::map<std::string, std::string> filed;  // user-data text -> account in the answer
    for (const Answer& a : answers) {
        EXPECT_EQ(a.tag, "125");
        call::Response decoded;
        ASSERT_TRUE(Thriftserialize::deserializeResponse(&decoded, a.body));
        ASSERT_EQ(decoded.LoginInfoList.count(7), 1u);
        filed[a.userText] = decoded.LoginInfoList[7].AccountId;
    }
    EXPECT_EQ(filed, (std::map<std::string, std::string>{{"guid-a", "guid-a"}, {"guid-b", "guid-b"}}));
    EXPECT_NE(answers[0].userData, answers[1].userData);
}

TEST_F(RequestPostingTest, UserDataIsReadOnlyWhileItIsOneOfTheScreensTexts) {
    void* club = RequestUserData::keep(*screen, RequestUserData::kTargetClub, "{\"mode\":1}");
    EXPECT_EQ(club, &screen->getStringTable()["TARGET_CLUB"]);
    EXPECT_EQ(RequestUserData::keep(*screen, RequestUserData::kTargetClub, "{\"mode\":2}"), club)
        << "a key keeps one entry";
    ASSERT_NE(RequestUserData::text(*screen, club), nullptr);
    EXPECT_EQ(*RequestUserData::text(*screen, club), "{\"mode\":2}");

    void* a = RequestUserData::keepSubject(*screen, 125, "guid-a");
    void* b = RequestUserData::keepSubject(*screen, 125, "guid-b");
    EXPECT_NE(a, b);
    EXPECT_EQ(screen->getStringTable()["125:guid-a"], "guid-a");

    std::string elsewhere = "guid-a";
    EXPECT_EQ(RequestUserData::text(*screen, nullptr), nullptr);
    EXPECT_EQ(RequestUserData::text(*screen, &elsewhere), nullptr) << "not one of the screen's texts";
    screen->getStringTable().erase("125:guid-a");
    EXPECT_EQ(RequestUserData::text(*screen, a), nullptr) << "an erased entry is not read";
    ASSERT_NE(RequestUserData::text(*screen, b), nullptr);
    EXPECT_EQ(*RequestUserData::text(*screen, b), "guid-b");
}

// --- The whole catalogue ------------------------------------------------------------------

// True for a code whose answer the response catalogue decodes.
template <int Code, class = void>
struct HasResponse : std::false_type {};
template <int Code>
struct HasResponse<Code, std::void_t<typename Thriftserialize::ResponseRecordOf<Code>::type>>
    : std::true_type {};

// One line of the walk: what was posted and how its scripted answer must decode.
struct WalkLine {
    std::string call;
    std::string body;
    // Null for a call whose answer is not read.
    std::function<bool(const std::vector<char>&)> decodesAsScripted;
};

class CatalogueWalk {
public:
    CatalogueWalk(LoopbackHttpServer& server, tq::Server& table, QuorvelLib::Scene& screen)
        : server_(server), table_(table), screen_(screen) {}

    // Scripts the answer of the code's path, then posts a fresh record of the line's type with
    // the line as user data; the record is gone when this returns.
    template <int Code>
    void post(const char* call) {
        using Request = tq::RequestFor<Code>;
        WalkLine& line = lines[Code];
        line.call = call;
        const tq::ServerCall* serverCall = tq::findServerCall(Code);
        ASSERT_NE(serverCall, nullptr) << Code;
        const std::string url = table_.getUrl(Code);
        ASSERT_EQ(url, server_.url(tq::serverCallPath(*serverCall))) << Code;
        ASSERT_TRUE(paths_.emplace(url, Code).second) << Code << " shares its URL";

        std::string answer;
        if constexpr (HasResponse<Code>::value) {
            using Response = Thriftserialize::ResponseFor<Code>;
            const Response scripted = filled::make<Response>(std::string(call) + " answer ");
            answer = filled::ownEncoding(scripted);
            line.decodesAsScripted = [scripted](const std::vector<char>& body) {
                Response decoded;
                return Thriftserialize::deserializeResponse(&decoded, body) && decoded == scripted;
            };
        }
        server_.respond(url.substr(server_.url().size()), Reply::ok(answer));

        Request record = filled::make<Request>(std::string(call) + " ");
        line.body = filled::ownEncoding(record);
        screen_.sendBinaryRequestone(Code, &record, &line);
    }

    std::map<int, WalkLine> lines;

private:
    LoopbackHttpServer& server_;
    tq::Server& table_;
    QuorvelLib::Scene& screen_;
    std::map<std::string, int> paths_;
};

TEST_F(RequestPostingTest, EveryCatalogueRecordPostsToItsUrlAndItsAnswerDecodes) {
    CatalogueWalk walk(server, *table, *screen);
#define CLUBSIM_REQUEST(code, call, record) walk.post<code>(#call);
#include "net/RequestCatalogue.inc"
#undef CLUBSIM_REQUEST
    ASSERT_EQ(walk.lines.size(), tq::requestCallCount());
    ASSERT_TRUE(waitForAnswers(walk.lines.size())) << answers.size() << " answered";

    std::map<std::string, std::string> bodyByPath;
    for (const CapturedRequest& sent : server.requests()) {
        EXPECT_EQ(sent.method, "POST") << sent.path;
        EXPECT_EQ(sent.header("Content-Type"), "text/xml") << sent.path;
        bodyByPath[sent.path] = sent.body;
    }
    for (const Answer& a : answers) {
        const int code = std::stoi(a.tag);
        SCOPED_TRACE(a.tag);
        ASSERT_EQ(walk.lines.count(code), 1u);
        const WalkLine& line = walk.lines[code];
        EXPECT_EQ(a.userData, &line) << "the user data comes back unchanged";
        EXPECT_TRUE(a.succeeded);
        EXPECT_EQ(bodyByPath[pathOf(code)], line.body) << line.call;
        EXPECT_TRUE(Log::contains("sendBinaryRequest,," + table->getUrl(code)));
        if (line.decodesAsScripted) {
            EXPECT_TRUE(line.decodesAsScripted(a.body)) << line.call;
        }
    }
}

}  // namespace
