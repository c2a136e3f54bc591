#pragma once
// An HTTP server for tests, in-process on 127.0.0.1 with a port the system picks. Answers are
// scripted per path: a fixed reply, a queue of replies (one per request), or a function of the
// request; a path without a responder answers 404. A reply may be an HTTP error, slow, held
// until the test releases it, or a connection closed before the answer is complete. Every
// request is captured (method, path, headers, body).
//
// Each connection serves one request and is then closed, so idle keep-alive connections never
// occupy the server's threads; a held or slow answer occupies one thread until it is sent, so
// a test that holds many answers at once asks for as many threads.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

struct CapturedRequest {
    std::string method;
    // Without the query; target is the path as sent.
    std::string path;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // False when no responder was registered for the path.
    bool matched = false;

    // Case-insensitive; empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

struct Reply {
    enum class Kind { Answer, CloseConnection };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};
    bool held = false;

    static Reply ok(std::string body, std::string contentType = "application/octet-stream");
    static Reply error(int status, std::string body = "");
    // Sends the status line and headers announcing a body, then closes the connection.
    static Reply closeConnection();
    static Reply slow(std::chrono::milliseconds delay, std::string body);
    static Reply heldUntilReleased(std::string body);
    Reply& withHeader(std::string name, std::string value);
};

class LoopbackHttpServer {
public:
    using Responder = std::function<Reply(const CapturedRequest&)>;
    static constexpr std::chrono::milliseconds kWaitLimit{5000};

    explicit LoopbackHttpServer(size_t threads = 16);
    // Releases held and slow answers, then stops.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "") const;

    void respond(const std::string& path, Reply reply);
    // One reply per request, in order; requests beyond the queue answer 500.
    void respondQueue(const std::string& path, std::vector<Reply> replies);
    void respondWith(const std::string& path, Responder responder);

    std::vector<CapturedRequest> requests() const;
    size_t requestCount() const;
    // Polls until count requests have arrived, at most limit; true when they have.
    bool waitForRequests(size_t count, std::chrono::milliseconds limit = kWaitLimit) const;

    // Answers waiting for a release.
    size_t heldCount() const;
    bool waitForHeld(size_t count, std::chrono::milliseconds limit = kWaitLimit) const;
    // Sends the oldest held answer.
    void releaseOne();
    // Sends every answer held now; answers held later wait again.
    void releaseAll();

    // A port on 127.0.0.1 on which nothing listens: connecting to it is refused.
    static int unusedPort();

private:
    void handle(const CapturedRequest& request, Reply& reply);
    Reply replyFor(const CapturedRequest& request);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Responder> responders_;
    std::map<std::string, std::deque<Reply>> queues_;
    std::vector<CapturedRequest> requests_;
    size_t nextHeldTicket_ = 0;
    size_t releasedTickets_ = 0;
    size_t waitingHeld_ = 0;
    bool stopping_ = false;
};

}  // namespace testsupport
