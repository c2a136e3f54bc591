/*
 * Runs the HTTP client end to end against a loopback server inside the test process. A test
 * scripts the server's reply, sends a request and gives up its own reference; the completion is
 * then posted to the main-thread queue, and the handler runs when the test drains that queue,
 * usually through pumpUntil. Screen handlers copy each response into an Answer for later checks.
 * The client and the queue are shared state, reset before and after each test. Where timing
 * matters, replies are held at the server, so the order of events does not depend on speed.
 */
#include "platform/engine/HttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TargetHandle.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::Runtime;
using engine::TargetHandle;
using testsupport::LoopbackHttpServer;
using testsupport::Reply;
using namespace std::chrono_literals;

// Bytes of a literal, embedded zeros included.
template <size_t N>
std::string bytes(const char (&literal)[N]) {
    // N counts the terminating zero, so it is left out: for "a\x00" N is 3 and the result has 2
    // bytes. Passing the length keeps zeros that a plain conversion would stop at.
    return std::string(literal, N - 1);
}

// Runs the main-thread queue, as the director's tick does, until done() holds (bounded).
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    // Fixed once and taken from the steady clock, so a change of wall time cannot stretch or cut
    // the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Runtime::runMainThreadTasks();
        // Checked right after the tasks have run and before the deadline, so work finished in the
        // last pass still counts, and at least one pass is made whatever the limit.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
}

// What a handler saw, copied out while the response was alive.
struct Answer {
    bool called = false;
    bool succeeded = false;
    // The -1 here and in the next field marks "not filled in". It differs from 0, which is a real
    // value in both: no HTTP status received, and no transport error.
    long code = -1;
    int transport = -1;
    std::string error;
    std::string body;
    std::string tag;
    void* userData = nullptr;
    std::thread::id thread;
};

// A screen-like target: it owns the handle that its destruction invalidates.
struct Screen {
    TargetHandle httpTarget;
    // In order of delivery, which may differ from the order of sending when requests overlap. Such
    // tests tell answers apart by tag or user data.
    std::vector<Answer> answers;
    void onHttpRequestCompleted(HttpClient*, HttpResponse* response) {
        Answer a;
        a.called = true;
        a.succeeded = response->isSucceed();
        a.code = response->getResponseCode();
        a.transport = response->getTransportResult();
        a.error = response->getErrorBuffer();
        a.body = response->getResponseDataString();
        a.tag = response->getHttpRequest()->getTag();
        a.userData = response->getHttpRequest()->getUserData();
        // Records which thread ran the handler, so a test can show that it was not the network
        // thread.
        a.thread = std::this_thread::get_id();
        answers.push_back(a);
    }
};

// Reports its destruction, to show how long the client keeps a request.
class TracedRequest : public HttpRequest {
public:
    // The flag belongs to the caller and has to outlive the request, because the destructor writes
    // through this pointer.
    explicit TracedRequest(bool* destroyed) : destroyed_(destroyed) {}
    ~TracedRequest() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the time-outs are set, since a reset puts them back to their defaults.
        Runtime::resetAll();
        client->setTimeoutForConnectMs(1000);
        client->setTimeoutForReadMs(2000);
    }
    // Runs before the fixture's members are destroyed, so requests still in flight are dropped
    // while the server they talk to exists.
    void TearDown() override { Runtime::resetAll(); }

    // The creator's reference is given up after sending, as the game's senders do.
    void send(Screen& screen, HttpRequest::Type type, const std::string& path, const std::string& body = "",
              const std::string& tag = "", void* userData = nullptr,
              const std::vector<std::string>& headers = {}) {
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(server.url(path));
        request->setHeaders(headers);
        // Passed as pointer and length, so bodies with embedded zeros go out whole. An empty body
        // is passed with length 0.
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        request->setUserData(userData);
        // The handle travels with the callback. Once it is invalidated the handler is skipped,
        // which keeps the raw screen pointer from being used after the screen is gone.
        request->setResponseCallback(screen.httpTarget, &screen, &Screen::onHttpRequestCompleted);
        client->send(request);
        // Must follow send(): by then the client holds a reference of its own, and releasing
        // earlier would destroy the request before it was handed over.
        request->release();
    }

    HttpClient* client = HttpClient::getInstance();
    LoopbackHttpServer server;
};

TEST_F(HttpTest, PostBodyAndHeadersArriveIntactAndTheAnswerComesBack) {
    // Both the body and the answer hold zeros in the middle and at the end as well as 0xff bytes,
    // so text handling in either direction would damage them visibly.
    const std::string body = bytes("\x0b\x00\x01\x00\x00\x00\x05token\xff\x00");
    const std::string answer = bytes("\x08\x00\x01\xff\xff\xff\xaf\x00");
    server.respond("/tq/getUserData.php", Reply::ok(answer));
    Screen screen;
    // Only its address is used, to show that the user-data pointer comes back unchanged.
    int marker = 0;
    send(screen, HttpRequest::Type::POST, "/tq/getUserData.php", body, "104", &marker,
         {"Content-Type: text/xml", "X-Extra: a b c"});
    ASSERT_TRUE(pumpUntil([&] { return !screen.answers.empty(); }));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/tq/getUserData.php");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].header("Content-Type"), "text/xml");
    EXPECT_EQ(requests[0].header("X-Extra"), "a b c");
    // An Expect header would make the client wait for a go-ahead before sending the body, delaying
    // every post to a server that gives none.
    EXPECT_FALSE(requests[0].hasHeader("Expect"));

    const Answer& a = screen.answers.at(0);
    EXPECT_TRUE(a.succeeded);
    EXPECT_EQ(a.code, 200);
    EXPECT_EQ(a.transport, 0);
    EXPECT_EQ(a.body, answer);
    EXPECT_EQ(a.tag, "104");
    EXPECT_EQ(a.userData, &marker);
    // The request stops counting as pending by the end of the queue pass that ran its handler.
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpTest, PlainGetSendsNoBodyAndKeepsTheQuery) {
    server.respond("/chat/address",
                   Reply::ok("{\"state\":1,\"ip\":\"127.0.0.1\",\"port\":9000}", "application/json"));
    Screen screen;
    send(screen, HttpRequest::Type::GET, "/chat/address?server=3&x=%20", "", "128");
    ASSERT_TRUE(pumpUntil([&] { return !screen.answers.empty(); }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The target is the raw request line, so the query must arrive as written, with %20 not
    // decoded. The reply was scripted under the path alone.
    EXPECT_EQ(requests[0].target, "/chat/address?server=3&x=%20");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_FALSE(requests[0].hasHeader("Content-Type"));
    EXPECT_EQ(screen.answers[0].body, "{\"state\":1,\"ip\":\"127.0.0.1\",\"port\":9000}");
    EXPECT_EQ(screen.answers[0].userData, nullptr);
}

TEST_F(HttpTest, AnswerRunsOnTheMainThreadOnlyWhenItsQueueRuns) {
    server.respond("/tq/a.php", Reply::ok("x"));
    Screen screen;
    send(screen, HttpRequest::Type::POST, "/tq/a.php", "b");
    // Wait until the network thread has posted the completion, without running the queue.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (Runtime::pendingMainThreadTasks() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    // One finished request posts one task. The answer list is still empty at this point, so
    // delivery waits for the queue to run.
    ASSERT_EQ(Runtime::pendingMainThreadTasks(), 1u);
    EXPECT_TRUE(screen.answers.empty());
    Runtime::runMainThreadTasks();
    ASSERT_EQ(screen.answers.size(), 1u);
    EXPECT_EQ(screen.answers[0].thread, std::this_thread::get_id());
}

TEST_F(HttpTest, ClientKeepsTheRequestUntilAfterTheHandler) {
    bool destroyed = false;
    // Holding the reply gives a moment when the creator has let go and no answer has come, so that
    // the client's reference is all that keeps the request alive.
    server.respond("/tq/a.php", Reply::heldUntilReleased("x"));
    auto* request = new TracedRequest(&destroyed);
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(server.url("/tq/a.php"));
    bool requestAliveInHandler = false;
    // This form of callback takes no target handle. It captures locals by reference, which is fine
    // while this test waits for the request's end before returning.
    request->setResponseCallback([&](HttpClient*, HttpResponse* r) {
        // The flag is tested first, and the request pointer is compared, not followed.
        requestAliveInHandler = !destroyed && r->getHttpRequest() == request;
    });
    client->send(request);
    request->release();
    ASSERT_TRUE(server.waitForHeld(1));
    EXPECT_FALSE(destroyed);
    server.releaseAll();
    // Waits for the destruction itself, not for the handler, because the client lets go after the
    // handler has returned.
    ASSERT_TRUE(pumpUntil([&] { return destroyed; }));
    EXPECT_TRUE(requestAliveInHandler);
}

TEST_F(HttpTest, TransportFailuresReportTheCodeAndErrorText) {
    // Both time-outs are far below the 3000 ms delay of the slow reply, so that request fails
    // quickly and the test does not wait it out.
    client->setTimeoutForConnectMs(200);
    client->setTimeoutForReadMs(200);
    server.respond("/slow", Reply::slow(3000ms, "late"));
    server.respond("/closed", Reply::closeConnection());
    Screen screen;
    send(screen, HttpRequest::Type::POST, "/slow", "x", "1");
    send(screen, HttpRequest::Type::POST, "/closed", "x", "2");
    // Built by hand because the send() helper takes its address from the running server, while
    // this request needs a port with no listener.
    auto* refused = new HttpRequest();
    refused->setRequestType(HttpRequest::Type::GET);
    refused->setUrl("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/tq/a.php");
    refused->setTag("3");
    refused->setResponseCallback(screen.httpTarget, &screen, &Screen::onHttpRequestCompleted);
    client->send(refused);
    refused->release();
    ASSERT_TRUE(pumpUntil([&] { return screen.answers.size() == 3; }));

    // The three failures may finish in any order, so the tag decides which expectations apply.
    for (const Answer& a : screen.answers) {
        EXPECT_FALSE(a.succeeded) << a.tag;
        EXPECT_FALSE(a.error.empty()) << a.tag;
        if (a.tag == "1") {
            // No status line arrived before the time-out, so there is no HTTP code to report.
            EXPECT_EQ(a.code, 0);
            EXPECT_EQ(a.transport, 28) << "operation timed out";
            EXPECT_NE(a.error.find("timed out"), std::string::npos) << a.error;
        } else if (a.tag == "2") {
            // The exact code is left open: the close counts as a transport failure, whichever kind
            // is reported.
            EXPECT_NE(a.transport, 0) << "a connection closed mid-answer is no success";
        } else {
            EXPECT_EQ(a.code, 0);
            EXPECT_EQ(a.transport, 7) << "could not connect";
        }
    }
}

TEST_F(HttpTest, HttpErrorStatusIsAFailureWithItsCodeAndBody) {
    for (int status : {404, 500, 503}) {
        // A path per status, such as "/e404", keeps the scripted replies apart.
        const std::string path = "/e" + std::to_string(status);
        server.respond(path, Reply::error(status, "detail"));
        Screen screen;
        send(screen, HttpRequest::Type::POST, path, "x");
        ASSERT_TRUE(pumpUntil([&] { return !screen.answers.empty(); }));
        const Answer& a = screen.answers[0];
        EXPECT_FALSE(a.succeeded) << status;
        EXPECT_EQ(a.code, status);
        // The exchange itself worked, so the transport result is 0 while the answer still counts
        // as failed. Callers that look at the transport result alone would miss an error status.
        EXPECT_EQ(a.transport, 0);
        EXPECT_EQ(a.error, "HTTP status " + std::to_string(status));
        EXPECT_EQ(a.body, "detail");
    }
}

TEST_F(HttpTest, RequestWithoutTypeIsAnsweredWithFailure) {
    Screen screen;
    // The mistake is reported through the usual callback, so a sender has one place to handle
    // failure. Nothing is sent, as the server's count of zero shows.
    send(screen, HttpRequest::Type::UNKNOWN, "/tq/a.php", "x");
    ASSERT_TRUE(pumpUntil([&] { return !screen.answers.empty(); }));
    EXPECT_FALSE(screen.answers[0].succeeded);
    EXPECT_EQ(screen.answers[0].error, "request type not set");
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpTest, AnswerForADestroyedTargetIsDropped) {
    server.respond("/held", Reply::heldUntilReleased("late"));
    server.respond("/quick", Reply::ok("quick"));
    // On the heap so that it can be destroyed in the middle of the test, while one answer is
    // queued and another is still held at the server.
    auto screen = std::make_unique<Screen>();
    Screen survivor;
    send(*screen, HttpRequest::Type::POST, "/held", "1", "held");
    send(*screen, HttpRequest::Type::POST, "/quick", "2", "quick");
    send(survivor, HttpRequest::Type::POST, "/quick", "3", "survivor");
    ASSERT_TRUE(server.waitForHeld(1));
    // The quick answers wait in the main-thread queue while the screen goes away.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits for two tasks, the quick answers for both screens. The held one cannot complete yet.
    while (Runtime::pendingMainThreadTasks() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    // Destroying the screen invalidates its handle. Both of its answers, the queued one and the
    // late one, must then be dropped, as calling the handler would touch freed memory.
    screen.reset();
    server.releaseAll();
    // Dropped answers leave no trace in a screen, so the end is recognised by the pending count,
    // which has to fall for them as well.
    ASSERT_TRUE(pumpUntil([&] { return client->pendingCount() == 0; }));
    ASSERT_EQ(survivor.answers.size(), 1u);
    EXPECT_EQ(survivor.answers[0].tag, "survivor");
}

TEST_F(HttpTest, InvalidatedHandleDropsAnswersAlreadySent) {
    server.respond("/a", Reply::ok("a"));
    Screen screen;
    send(screen, HttpRequest::Type::POST, "/a", "1", "before");
    // Cuts off the request already sent but leaves the handle usable: the next request is sent
    // with the same member and is answered.
    screen.httpTarget.invalidate();
    send(screen, HttpRequest::Type::POST, "/a", "2", "after");
    ASSERT_TRUE(pumpUntil([&] { return client->pendingCount() == 0; }));
    ASSERT_EQ(screen.answers.size(), 1u);
    EXPECT_EQ(screen.answers[0].tag, "after");
}

TEST_F(HttpTest, EachAnswerIsDeliveredAsSoonAsItArrives) {
    server.respondWith("/tq/echo.php", [](const testsupport::CapturedRequest& r) {
        return Reply::heldUntilReleased("echo:" + r.body);
    });
    Screen screen;
    const char* bodies[] = {"a", "b", "c"};
    for (size_t i = 0; i < 3; ++i) {
        send(screen, HttpRequest::Type::POST, "/tq/echo.php", bodies[i]);
        // Waits for the request to be held before sending the next, so the server receives a, b, c
        // in that order and releases them in that order.
        ASSERT_TRUE(server.waitForHeld(i + 1));
    }
    for (const char* expected : {"echo:a", "echo:b", "echo:c"}) {
        server.releaseOne();
        // Safe to read after the release, because handlers run on this thread and only while the
        // queue is pumped.
        const size_t before = screen.answers.size();
        ASSERT_TRUE(pumpUntil([&] { return screen.answers.size() == before + 1; }));
        EXPECT_EQ(screen.answers.back().body, expected);
        // Three were sent: with before at 0 one has just been answered and 2 remain, then 1, then
        // 0.
        EXPECT_EQ(client->pendingCount(), 2 - before);
    }
}

TEST_F(HttpTest, ScriptedQueueAndUnknownPaths) {
    // Two replies for three requests, so the third finds the script used up.
    server.respondQueue("/q", {Reply::ok("first"), Reply::error(503, "busy")});
    Screen screen;
    for (const char* tag : {"1", "2", "3"}) {
        send(screen, HttpRequest::Type::GET, "/q", "", tag);
        // Waiting after each request keeps them strictly in sequence, which lets the checks below
        // index the answers by position.
        ASSERT_TRUE(pumpUntil([&] { return client->pendingCount() == 0; }));
    }
    send(screen, HttpRequest::Type::GET, "/nobody", "", "4");
    ASSERT_TRUE(pumpUntil([&] { return client->pendingCount() == 0; }));
    ASSERT_EQ(screen.answers.size(), 4u);
    EXPECT_EQ(screen.answers[0].body, "first");
    EXPECT_EQ(screen.answers[1].code, 503);
    EXPECT_EQ(screen.answers[2].code, 500) << "a used-up queue answers 500";
    EXPECT_EQ(screen.answers[3].code, 404);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    // A path whose queue is used up still counts as known; a path that was not scripted does not.
    EXPECT_TRUE(requests[2].matched);
    EXPECT_FALSE(requests[3].matched);
}

TEST_F(HttpTest, HundredRequestsInFlightAtOnce) {
    // Raised from the fixture's 2000 ms because the first requests are held without data until the
    // hundredth has arrived, and must not time out meanwhile.
    client->setTimeoutForReadMs(15000);
    LoopbackHttpServer wide(128);
    wide.respondWith("/tq/getAccountUserList.php", [](const testsupport::CapturedRequest& r) {
        Reply reply = Reply::heldUntilReleased("echo:" + r.body);
        return reply;
    });
    Screen screen;
    std::vector<std::string> keys;
    // Filled completely before the next loop takes the address of any key, since a growing vector
    // moves its strings and would leave the user-data pointers dangling.
    for (int i = 0; i < 100; ++i) keys.push_back("guid-" + std::to_string(i));
    for (std::string& key : keys) {
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::POST);
        request->setUrl(wide.url("/tq/getAccountUserList.php"));
        request->setRequestData(key.data(), key.size());
        request->setTag("125");
        request->setUserData(&key);
        request->setResponseCallback(screen.httpTarget, &screen, &Screen::onHttpRequestCompleted);
        client->send(request);
        request->release();
    }
    // Every answer is held until all 100 requests have reached the server: they are in flight
    // together, not one after another.
    ASSERT_TRUE(wide.waitForHeld(100, 20000ms))
        << wide.heldCount() << " held, " << wide.requestCount() << " arrived";
    EXPECT_EQ(client->pendingCount(), 100u);
    wide.releaseAll();
    ASSERT_TRUE(pumpUntil([&] { return screen.answers.size() == 100; }, 20000ms))
        << screen.answers.size() << " answers, " << client->pendingCount() << " pending";

    // A hundred answers alone could include one twice and another not at all. A hundred distinct
    // pointers show that each request was answered once.
    std::set<void*> seen;
    for (const Answer& a : screen.answers) {
        EXPECT_TRUE(a.succeeded);
        EXPECT_EQ(a.tag, "125");
        const auto* key = static_cast<std::string*>(a.userData);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(a.body, "echo:" + *key) << "each answer is told apart by its user data";
        seen.insert(a.userData);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST_F(HttpTest, TimeOutsDefaultToFiveSecondsAndResetDropsRequestsInFlight) {
    // The fixture has already set short time-outs, so they are reset again to see the defaults.
    Runtime::resetAll();
    EXPECT_EQ(client->getTimeoutForConnect(), 5);
    EXPECT_EQ(client->getTimeoutForRead(), 5);
    client->setTimeoutForConnect(7);
    client->setTimeoutForRead(9);
    // Seconds and milliseconds are two views of one setting: 7 becomes 7000 and 9 becomes 9000.
    EXPECT_EQ(client->getTimeoutForConnectMs(), 7000);
    EXPECT_EQ(client->getTimeoutForReadMs(), 9000);

    server.respond("/held", Reply::heldUntilReleased("x"));
    bool destroyed = false;
    auto* request = new TracedRequest(&destroyed);
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(server.url("/held"));
    bool called = false;
    request->setResponseCallback([&](HttpClient*, HttpResponse*) { called = true; });
    client->send(request);
    request->release();
    // Makes sure the request has reached the server, so that the reset meets one truly in flight.
    ASSERT_TRUE(server.waitForHeld(1));

    Runtime::resetAll();
    // Checked straight after the reset with no pumping, so the request has to be released within
    // the call itself.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_EQ(client->getTimeoutForConnect(), 5);
    EXPECT_EQ(client->getTimeoutForRead(), 5);
    // Lets the server answer late and then runs the queue once, to show that no completion of the
    // dropped request calls its handler.
    server.releaseAll();
    Runtime::runMainThreadTasks();
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, AnswersOverTheSizeLimitFailWithoutKeepingThem) {
    constexpr size_t kLimit = HttpClient::kMaxAnswerBytes;
    // Three ways to meet the limit: a body with no end, one a single byte too large, and one
    // exactly at the limit, which is still accepted.
    server.respond("/endless", Reply::endless());
    server.respond("/announced", Reply::sized(kLimit + 1));
    server.respond("/at-limit", Reply::sized(kLimit));
    Screen screen;
    send(screen, HttpRequest::Type::POST, "/endless", "x", "endless");
    // Finished before the other two are sent, so the streamed-byte count read below is not mixed
    // with their bodies.
    ASSERT_TRUE(pumpUntil([&] { return screen.answers.size() == 1; }, 20000ms));
    // The client hung up on the endless body once it passed the limit instead of reading on.
    ASSERT_TRUE(server.waitForStreamsEnded(1));
    // A loose bound, since the server may have sent more than the client read, with the rest
    // sitting in socket buffers.
    EXPECT_LT(server.streamedBytes(), LoopbackHttpServer::kEndlessLimit / 2);
    send(screen, HttpRequest::Type::GET, "/announced", "", "announced");
    send(screen, HttpRequest::Type::GET, "/at-limit", "", "at limit");
    ASSERT_TRUE(pumpUntil([&] { return screen.answers.size() == 3; }, 20000ms));

    for (const Answer& a : screen.answers) {
        SCOPED_TRACE(a.tag);
        if (a.tag == "at limit") {
            EXPECT_TRUE(a.succeeded) << a.error;
            ASSERT_EQ(a.body.size(), kLimit);
            // Compares the last three bytes with the pattern at the same offset, which would
            // reveal a body of the right size but with shifted content.
            EXPECT_EQ(a.body.substr(kLimit - 3), Reply::streamBody(kLimit - 3, 3));
            continue;
        }
        EXPECT_FALSE(a.succeeded);
        EXPECT_EQ(a.transport, 63) << "a transport error, not an answer";
        EXPECT_EQ(a.error, "answer larger than " + std::to_string(kLimit) + " bytes");
        EXPECT_TRUE(a.body.empty()) << "no part of a refused answer is handed on";
    }
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetchedAlsoOnRedirects) {
    testsupport::TempRoots roots;
    // A real, readable file, so a client that did open file URLs would show its text in the answer
    // instead of failing for lack of a file.
    const std::string secret = roots.putWritable("secret.txt", "local file contents");
    const std::string closedPort = std::to_string(LoopbackHttpServer::unusedPort());
    server.respond("/target", Reply::ok("followed"));
    server.respond("/to-target", Reply::redirect(server.url("/target")));
    server.respond("/to-file", Reply::redirect("file://" + secret));
    server.respond("/to-ftp", Reply::redirect("ftp://127.0.0.1:" + closedPort + "/x"));
    server.respond("/loop", Reply::redirect(server.url("/loop"), 301));

    struct Case {
        const char* what;
        std::string url;
        int transport;
        std::string body;
    };
    // Transport 1 is expected whenever the scheme is refused, whether it is asked for directly or
    // met in a redirect. The loop ends with 47, and the plain http redirect with 0.
    const Case cases[] = {
        {"an http redirect is followed", server.url("/to-target"), 0, "followed"},
        {"a file URL", "file://" + secret, 1, ""},
        {"an ftp URL", "ftp://127.0.0.1:" + closedPort + "/x", 1, ""},
        {"a dict URL", "dict://127.0.0.1:" + closedPort + "/d:x", 1, ""},
        {"a gopher URL", "gopher://127.0.0.1:" + closedPort + "/x", 1, ""},
        {"a redirect to a file", server.url("/to-file"), 1, ""},
        {"a redirect to ftp", server.url("/to-ftp"), 1, ""},
        {"a redirect loop", server.url("/loop"), 47, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen;
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl(c.url);
        request->setResponseCallback(screen.httpTarget, &screen, &Screen::onHttpRequestCompleted);
        client->send(request);
        request->release();
        ASSERT_TRUE(pumpUntil([&] { return !screen.answers.empty(); }));
        const Answer& a = screen.answers[0];
        EXPECT_EQ(a.transport, c.transport) << a.error;
        EXPECT_EQ(a.succeeded, c.transport == 0);
        // Checked in all the cases, including those expected to fail: an error must not carry file
        // contents along with it.
        EXPECT_EQ(a.body.find("local file"), std::string::npos);
        if (c.transport == 0) {
            EXPECT_EQ(a.body, c.body);
        }
    }
    // Five redirects are followed, the sixth is not.
    size_t loops = 0;
    // The first request plus five followed redirects makes 6 arrivals; the redirect in the sixth
    // reply is refused.
    for (const auto& r : server.requests()) loops += r.path == "/loop" ? 1 : 0;
    EXPECT_EQ(loops, 6u);
}

TEST_F(HttpTest, TheReadTimeOutIsATimeWithoutDataNotABoundOnTheTransfer) {
    client->setTimeoutForConnectMs(200);
    client->setTimeoutForReadMs(300);
    // 1.2 s in all, far over connect plus read time-out, but never 300 ms without a byte.
    server.respond("/trickle", Reply::trickle(12, 1000, 100ms));
    // Its 800 ms gap is longer than the 300 ms allowed without data, though the transfer is
    // smaller than the trickle, which pauses 100 ms at a time.
    server.respond("/stalls", Reply::trickle(2, 1000, 800ms));
    Screen screen;
    send(screen, HttpRequest::Type::POST, "/trickle", "x", "trickle");
    send(screen, HttpRequest::Type::POST, "/stalls", "x", "stalls");
    ASSERT_TRUE(pumpUntil([&] { return screen.answers.size() == 2; }));
    for (const Answer& a : screen.answers) {
        SCOPED_TRACE(a.tag);
        if (a.tag == "trickle") {
            EXPECT_TRUE(a.succeeded) << a.error;
            // 12 pieces of 1000 bytes.
            EXPECT_EQ(a.body.size(), 12000u);
            // Compared inside EXPECT_TRUE so that a failure does not print two texts of 12000
            // bytes.
            EXPECT_TRUE(a.body == Reply::streamBody(0, 12000));
        } else {
            EXPECT_FALSE(a.succeeded);
            EXPECT_EQ(a.transport, 28);
            // The status is kept although the transfer failed, so a code of 200 alone does not
            // mean success.
            EXPECT_EQ(a.code, 200) << "the status line had come";
            EXPECT_EQ(a.error, "read timed out: no data for 300 ms");
        }
    }
}

// A listener whose accept queue is full: a connection attempt to it stays pending.
class HangingListener {
public:
    HangingListener() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, so the system picks a free one. getsockname then writes it into this
        // same struct, where the filler's connect and the port lookup find it.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order matters and the chain stops at the first failure: bind, listen, learn the
        // port, then connect the filler. Linux still queues one connection with a backlog of 0,
        // and the filler takes that place.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 0) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            // Records a failure without leaving the constructor, where the ASSERT macros cannot be
            // used because they return.
            ADD_FAILURE() << "cannot set up the hanging listener";
        }
        port_ = ntohs(address.sin_port);
    }
    ~HangingListener() {
        ::close(filler_);
        ::close(listener_);
    }
    int port() const { return port_; }

private:
    int listener_ = -1;
    // No code here accepts this connection, so it keeps its place in the queue.
    int filler_ = -1;
    int port_ = 0;
};

TEST_F(HttpTest, ConnectingIsBoundByTheConnectTimeOutAlone) {
    HangingListener listener;
    const std::string hanging = "http://127.0.0.1:" + std::to_string(listener.port()) + "/tq/a.php";
    // Leads to the same listener through a redirect, so the hanging connection is the second one
    // of a transfer that has already received data.
    server.respond("/to-hanging", Reply::redirect(hanging));
    client->setTimeoutForConnectMs(300);
    // Deliberately shorter than the connect time-out: if it also ran while connecting, the request
    // would fail after about 100 ms, under the 300 ms lower bound checked below.
    client->setTimeoutForReadMs(100);
    struct Case {
        const char* what;
        std::string url;
    };
    const Case cases[] = {
        {"the first connection", hanging},
        {"the connection for a redirect", server.url("/to-hanging")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen;
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl(c.url);
        request->setResponseCallback(screen.httpTarget, &screen, &Screen::onHttpRequestCompleted);
        // Taken before send(), so the measured time covers the whole connection attempt.
        const auto start = std::chrono::steady_clock::now();
        client->send(request);
        request->release();
        ASSERT_TRUE(pumpUntil([&] { return !screen.answers.empty(); }));
        EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms)
            << "the read time-out cut the connect short";
        EXPECT_EQ(screen.answers[0].transport, 28);
        // Leaves out the first letter so that both "Connect" and "connect" match. It shows that
        // the error text speaks of connecting, since a read time-out has the same code 28.
        EXPECT_NE(screen.answers[0].error.find("onnect"), std::string::npos) << screen.answers[0].error;
    }
}

}  // namespace
