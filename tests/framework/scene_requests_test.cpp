/*
 * Sends real HTTP requests from a screen to a loopback server and checks both ends: what the
 * server received and what the screen's handler saw. A test sets the reply first and, for senders
 * that look the address up by call code, ties the code to a URL; then it sends. Answers are
 * delivered while frames run, so the test steps until the shared answers list has grown.
 * RequestScreen fills that list after the base handler has run, which makes the base handler's
 * effect on the request count visible.
 */
#include "framework/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/Director.h"
#include "framework/PlainRequestUrls.h"
#include "framework/RequestUrls.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Log.h"
#include "tests/framework/ScreenFixtures.h"
#include "tests/support/Frames.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using engine::Log;
using QuorvelLib::Director;
using QuorvelLib::RequestUrls;
using screentest::HookLog;
using screentest::RecordingScreen;
using testsupport::CapturedRequest;
using testsupport::LoopbackHttpServer;
using testsupport::Reply;
using testsupport::step;
using namespace std::chrono_literals;

// What a screen's handler saw, copied out while the response was alive.
struct Answer {
    bool succeeded = false;
    long code = 0;
    std::string tag;
    // Compared by address, so a test can tell that the very pointer it sent came back.
    void* userData = nullptr;
    std::string body;
    // The request count as the base handler left it, kept here because later calls may change it.
    int countAfterBase = 0;
};

// A screen that runs the base handler first, as every screen does, and keeps what it saw in
// a list that outlives it.
class RequestScreen : public RecordingScreen {
public:
    RequestScreen(std::string name, HookLog* log, std::vector<Answer>* answers)
        : RecordingScreen(std::move(name), log), answers_(answers) {}

    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override {
        // Has to come before the copy: with a count of 3 and a failed transport, countAfterBase
        // must read 2, not 3.
        QuorvelLib::Scene::onHttpRequestCompleted(client, response);
        Answer a;
        a.succeeded = response->isSucceed();
        a.code = response->getResponseCode();
        a.tag = response->getHttpRequest()->getTag();
        a.userData = response->getHttpRequest()->getUserData();
        a.body = response->getResponseDataString();
        a.countAfterBase = getWebLockCount();
        answers_->push_back(a);
    }

private:
    std::vector<Answer>* answers_;
};

// Frames, with the network given time between them, until the condition holds (bounded).
bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds steps no frame, and
    // one met by the last step still counts as success.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // The step lets the client hand over finished answers, and the short sleep gives the
        // transport and the server time to work without a busy loop.
        step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Reads a form body back the way a server does.
std::map<std::string, std::string> decodeForm(const std::string& body) {
    auto decode = [](const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // An escape needs two characters after the percent sign. For "%26" at i = 0, 0 + 2 < 3
            // holds, the digits give "&", and i moves on to 2 before the loop adds one. A cut-off
            // "%2" fails the test and is copied as it stands.
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                // In a form body a plus stands for a space. A real plus arrives as %2B and is
                // handled by the branch above.
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> fields;
    // Without this return the loop would run once on an empty body and add an entry with an empty
    // key.
    if (body.empty()) return fields;
    size_t start = 0;
    // For "a=1&c=2", of length 7, the pairs end at 3 and 7, so start goes 0, 4, 8 and the loop
    // stops. Moving past the end by one is what ends it, since a last pair has no "&" after it.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        // The split comes before the decoding, so an escaped "&" or "=" inside a value is not
        // taken for a separator. A key without "=" gets an empty value, and a repeated key keeps
        // its last value.
        fields[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return fields;
}

class SceneRequestsTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        overlay = screentest::createScreen<screentest::TestOverlay>();
        Director::setNotificationScene(overlay);
        // The screen writes into lists owned by the fixture, so they can still be read after a
        // screen is destroyed.
        a = screentest::createScreen<RequestScreen>("A", &hooks, &answers);
        Director::runWithScene(a);
        step();
    }

    // Registers the call code's URL on the loopback server and returns it.
    std::string route(int code, const std::string& path) {
        const std::string url = server.url(path);
        RequestUrls::plain().setUrl(code, url);
        return url;
    }

    bool waitForAnswers(size_t count) {
        // The list keeps growing within a test. One that sends several times clears it before each
        // send, or an old answer would satisfy the wait at once.
        return stepUntil([&] { return answers.size() >= count; });
    }

    // Posts a binary request through the screen's binary road, as the record senders do.
    void postBinary(int code, const std::string& body, void* userData = nullptr) {
        auto* request = new engine::HttpRequest();
        // The length is passed along with the data, so zero bytes inside the body do not end it.
        request->setRequestData(body.data(), body.size());
        request->setUserData(userData);
        a->realsendBinary(code, request);
    }

    LoopbackHttpServer server;
    std::vector<Answer> answers;
    screentest::TestOverlay* overlay = nullptr;
    RequestScreen* a = nullptr;
};

// --- Request count ------------------------------------------------------------------------

struct CountCase {
    const char* name;
    int start;
    std::function<void(QuorvelLib::Scene*)> operation;
    int expected;
    // The complete log of one operation. An empty list demands that nothing at all was logged.
    std::vector<std::string> logLines;
    // Calls that reach the overlay during the operation, which is not the same as the change of
    // the count.
    int shows;
    int hides;
};

TEST_F(SceneRequestsTest, WebLockCountTable) {
    using S = QuorvelLib::Scene*;
    const auto show = [](S s) { s->showWebHint(); };
    const auto hide = [](S s) { s->hideWebHint(); };
    const auto showQuietly = [](S s) { s->showWebHintNoLocker(); };
    const auto hideQuietly = [](S s) { s->hideWebHintNoLocker(); };
    // Showing asks the overlay for the panel even when the count is already 2. Hiding tells it to
    // hide when the count ends at 0: from 2 to 1 gives no call, while from 1 and from 0 gives one.
    // The logged value is taken before the floor at 0 applies, hence -1.
    const std::vector<CountCase> cases = {
        {"show from 0", 0, show, 1, {"showWebHint 1"}, 1, 0},
        {"show again", 2, show, 3, {"showWebHint 3"}, 1, 0},
        {"hide to 1", 2, hide, 1, {"hideWebHint 1"}, 0, 0},
        {"hide to 0", 1, hide, 0, {"hideWebHint 0"}, 0, 1},
        {"hide at 0 logs -1, stays 0", 0, hide, 0, {"hideWebHint -1"}, 0, 1},
        {"show without log", 0, showQuietly, 1, {}, 1, 0},
        {"hide without log to 1", 2, hideQuietly, 1, {}, 0, 0},
        {"hide without log at 0", 0, hideQuietly, 0, {}, 0, 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Count, overlay counters and log are all set anew, so no row depends on the one before
        // it.
        a->setWebLockCount(c.start);
        overlay->shows = overlay->hides = 0;
        Log::clearCaptured();
        c.operation(a);
        EXPECT_EQ(a->getWebLockCount(), c.expected);
        EXPECT_EQ(Log::captured(), c.logLines);
        EXPECT_EQ(overlay->shows, c.shows);
        EXPECT_EQ(overlay->hides, c.hides);
    }

    // Without an overlay that offers a panel the count works the same.
    Director::setNotificationScene(nullptr);
    a->setWebLockCount(0);
    // One show and two hides take the count to 1, then 0, then 0 again, so the floor holds without
    // an overlay as well.
    a->showWebHint();
    a->hideWebHint();
    a->hideWebHint();
    EXPECT_EQ(a->getWebLockCount(), 0);
}

// A failed transport lowers the count by one; at 1 or 0 it ends at 0 with the panel hidden.
TEST_F(SceneRequestsTest, FailedTransportAtCountsThreeOneAndZero) {
    const std::string url = route(38, "/tq/calcMatch.php");
    server.respond("/tq/calcMatch.php", Reply::error(500, "down"));
    struct Row {
        int start;
        int expected;
        bool hidden;
    };
    for (const Row& row : {Row{3, 2, false}, Row{1, 0, true}, Row{0, 0, true}}) {
        SCOPED_TRACE(row.start);
        answers.clear();
        overlay->hides = 0;
        // Sending does not touch the count, so this is the value the base handler finds when the
        // failure arrives.
        a->setWebLockCount(row.start);
        Log::clearCaptured();
        postBinary(38, "x");
        ASSERT_TRUE(waitForAnswers(1));
        EXPECT_FALSE(answers[0].succeeded);
        EXPECT_EQ(answers[0].countAfterBase, row.expected);
        EXPECT_EQ(overlay->hides, row.hidden ? 1 : 0);
        EXPECT_TRUE(Log::contains("receiveurl " + url));
        EXPECT_TRUE(Log::contains(url + ",response code: 500,error buffer : "))
            << "URL, status and error text";
    }

    // No connection at all: status 0 and the client's error text.
    const std::string nowhere =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/tq/x.php";
    // Registered directly, because route() would point the code at the running server.
    RequestUrls::plain().setUrl(39, nowhere);
    answers.clear();
    a->setWebLockCount(1);
    postBinary(39, "x");
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(answers[0].countAfterBase, 0);
    EXPECT_TRUE(Log::contains(nowhere + ",response code: 0,error buffer : "));
}

TEST_F(SceneRequestsTest, SuccessfulAnswerLeavesTheCountToTheScreen) {
    const std::string url = route(1, "/tq/getUserGameData.php");
    server.respond("/tq/getUserGameData.php", Reply::ok("answer"));
    // Two shows against one answer: a base handler that lowered the count on success would leave
    // 1, so reading 2 shows that it did not.
    a->showWebHint();
    a->showWebHint();
    postBinary(1, "x");
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_TRUE(answers[0].succeeded);
    EXPECT_EQ(answers[0].body, "answer");
    EXPECT_EQ(answers[0].countAfterBase, 2);
    EXPECT_TRUE(overlay->panelVisible);
    EXPECT_TRUE(Log::contains("receiveurl " + url));
    EXPECT_FALSE(Log::contains("response code"));
}

// --- Senders ------------------------------------------------------------------------------

TEST_F(SceneRequestsTest, BinaryRequestPostsTheBodyWithTheXmlHeaderUnderItsCode) {
    const std::string url = route(45, "/tq/getFriends.php");
    server.respond("/tq/getFriends.php", Reply::ok(""));
    std::string& key = a->getStringTable()["TARGET_CLUB"];
    key = "{\"mode\":1}";
    // The explicit length keeps all five bytes. Without it the string would end at the first zero,
    // after one byte.
    const std::string body("\x0c\x00\x01\x00\x00", 5);
    postBinary(45, body, &key);
    EXPECT_TRUE(Log::contains("sendBinaryRequest,," + url));
    ASSERT_TRUE(waitForAnswers(1));

    const CapturedRequest sent = server.requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/tq/getFriends.php");
    EXPECT_EQ(sent.header("Content-Type"), "text/xml");
    EXPECT_EQ(sent.body, body) << "every byte, the zeros included";
    EXPECT_EQ(answers[0].tag, "45");
    // The address of the table's own string went out as user data, and the same address must come
    // back.
    EXPECT_EQ(answers[0].userData, &key);
    EXPECT_EQ(a->getWebLockCount(), 0) << "sending counts nothing";
}

struct PostCase {
    const char* name;
    // No value stands for a null pointer passed to the sender, which is a different input from an
    // empty map.
    std::optional<std::map<std::string, std::string>> params;
    std::string body;
};

TEST_F(SceneRequestsTest, PostBodies) {
    const std::string url = route(106, "/tq/heartBeat.php");
    server.respond("/tq/heartBeat.php", Reply::ok(""));
    // Without a "binary" key the pairs are escaped and joined in the map's key order, so "5%+1" is
    // sent as 5%25%2B1. With one, its value is sent unescaped as the whole body and the other
    // pairs are left out.
    const std::vector<PostCase> cases = {
        {"pairs in key order", std::map<std::string, std::string>{{"c", "2"}, {"a", "1"}}, "a=1&c=2"},
        {"binary is the whole body",
         std::map<std::string, std::string>{{"a", "1"}, {"binary", "XYZ"}, {"c", "2"}}, "XYZ"},
        {"binary keeps its zero bytes",
         std::map<std::string, std::string>{{"binary", std::string("X\0Z", 3)}}, std::string("X\0Z", 3)},
        {"null map", std::nullopt, ""},
        {"keys and values escaped",
         std::map<std::string, std::string>{{"order id", "a&b=c"}, {"sum", "5%+1"}},
         "order%20id=a%26b%3Dc&sum=5%25%2B1"},
    };
    int userData = 0;
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps the requests of earlier cases, so the count before sending is the index
        // of this one.
        const size_t before = server.requestCount();
        answers.clear();
        Log::clearCaptured();
        a->sendPostRequest(106, c.params ? &*c.params : nullptr, &userData);
        EXPECT_TRUE(Log::contains("sendPostRequest,," + url));
        ASSERT_TRUE(waitForAnswers(1));
        const CapturedRequest sent = server.requests().at(before);
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.body, c.body);
        EXPECT_NE(sent.header("Content-Type"), "text/xml") << "no binary header on a form";
        EXPECT_EQ(answers[0].tag, "106");
        EXPECT_EQ(answers[0].userData, &userData);
    }

    // A value with "&" and "=" arrives intact.
    const std::map<std::string, std::string> order = {{"receipt", "id=7&sig=a+b/c"}, {"user", "12"}};
    answers.clear();
    const size_t before = server.requestCount();
    a->sendPostRequest(106, &order, nullptr);
    ASSERT_TRUE(waitForAnswers(1));
    // Sent without escapes, this order would read back as three fields, receipt, sig and user,
    // with the plus turned into a space. Equal maps show that the separators inside the value were
    // escaped.
    EXPECT_EQ(decodeForm(server.requests().at(before).body), order);
}

TEST_F(SceneRequestsTest, GetRequestGoesToTheUrlAsGiven) {
    server.respond("/chat/address", Reply::ok("{\"state\":1}"));
    const std::string url = server.url("/chat/address?server=3");
    // This sender takes the address itself, so no code is registered first. The code 128 still
    // comes back as the request's tag.
    a->sendRequest(128, url);
    EXPECT_TRUE(Log::contains("sendRequest,," + url));
    ASSERT_TRUE(waitForAnswers(1));
    const CapturedRequest sent = server.requests().at(0);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.target, "/chat/address?server=3");
    EXPECT_FALSE(sent.hasHeader("Content-Type"));
    EXPECT_EQ(answers[0].tag, "128");
    EXPECT_EQ(answers[0].body, "{\"state\":1}");
}

// The answer of a screen that is gone is dropped: neither the handler nor the user data that
// points into the screen is touched.
TEST_F(SceneRequestsTest, AnswerForADestroyedScreenIsDropped) {
    route(8, "/tq/getClubTeam.php");
    // Holding the reply keeps the request open while the screen that sent it is destroyed.
    server.respond("/tq/getClubTeam.php", Reply::heldUntilReleased("late"));
    auto* b = screentest::createScreen<RequestScreen>("B", &hooks, &answers);
    Director::pushScene(b);
    step();
    std::string& stage = b->getStringTable()["onStage"];
    stage = "{\"id\":3}";
    b->sendPostRequest(8, nullptr, &stage);
    b->showWebHint();
    // Makes sure the request has reached the server before the pop, so the screen goes away with
    // an answer still due.
    ASSERT_TRUE(server.waitForHeld(1));

    Director::popScene();
    takeHooks();
    ASSERT_TRUE(stepUntil([&] {
        // Looks at a copy and leaves the log in place, so the name is found whichever frame wrote
        // it.
        const HookLog h = hooks;
        return std::find(h.begin(), h.end(), "B.destroyed") != h.end();
    }));
    server.releaseAll();
    // An empty list proves nothing while the request is still open. The test waits until the
    // client has none pending, then runs one more frame in which a late delivery would show.
    ASSERT_TRUE(stepUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }));
    step();
    EXPECT_TRUE(answers.empty());
}

}  // namespace
