#pragma once
// An HTTP server for tests, in-process on 127.0.0.1 with a port the system picks. Answers are
// scripted per path: a fixed reply, a queue of replies (one per request), or a function of the
// request; a path without a responder answers 404. A reply may be an HTTP error, a redirect,
// slow, held until the test releases it, or a connection closed before the answer is complete;
// a streamed reply makes its body as it sends it: a large body of a given size, a trickle of
// chunks with pauses between them, or a body without end that goes on until the client stops
// reading (bounded by kEndlessLimit). Every request is captured (method, path, headers, body).
//
// The server's threads never die of SIGPIPE when a client goes away in the middle of an answer.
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
class DataSink;
class Server;
}  // namespace httplib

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
    enum class Kind { Answer, CloseConnection, Stream };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};
    bool held = false;
    // Stream: the body's size (announced as its length) or, when endless, sent chunked without
    // a length; each chunk of chunkBytes is sent after a pause of chunkInterval.
    size_t streamBytes = 0;
    bool withoutEnd = false;
    size_t chunkBytes = 64 * 1024;
    std::chrono::milliseconds chunkInterval{0};

    static Reply ok(std::string body, std::string contentType = "application/octet-stream");
    static Reply error(int status, std::string body = "");
    // Sends the status line and headers announcing a body, then closes the connection.
    static Reply closeConnection();
    static Reply slow(std::chrono::milliseconds delay, std::string body);
    static Reply heldUntilReleased(std::string body);
    // A redirect to the location, which is sent as it stands ("file:///..." included).
    static Reply redirect(std::string location, int status = 302);
    // A body of that many bytes, announced with its length.
    static Reply sized(size_t bytes);
    // chunks * chunkBytes bytes, announced with their length, one chunk after every pause.
    static Reply trickle(size_t chunks, size_t chunkBytes, std::chrono::milliseconds interval);
    // A chunked body without end, sent as fast as the client takes it.
    static Reply endless(size_t chunkBytes = 64 * 1024);
    // The bytes of a streamed body from offset on: the letters a to z over and over.
    static std::string streamBody(size_t offset, size_t length);
    Reply& withHeader(std::string name, std::string value);
};

class LoopbackHttpServer {
public:
    using Responder = std::function<Reply(const CapturedRequest&)>;
    static constexpr std::chrono::milliseconds kWaitLimit{5000};
    // An endless body ends after this many bytes all the same, so no test runs without end.
    static constexpr size_t kEndlessLimit = 64 * 1024 * 1024;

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

    // Bytes of streamed bodies sent so far, over every request.
    size_t streamedBytes() const;
    // Polls until count streamed bodies have ended (sent whole, or the client went away).
    bool waitForStreamsEnded(size_t count, std::chrono::milliseconds limit = kWaitLimit) const;

    // A port on 127.0.0.1 on which nothing listens: connecting to it is refused.
    static int unusedPort();

private:
    void handle(const CapturedRequest& request, Reply& reply);
    Reply replyFor(const CapturedRequest& request);
    // Sends one chunk of a streamed body after its pause; false when the body must end.
    bool streamChunk(const Reply& reply, size_t offset, size_t length, httplib::DataSink& sink);
    void streamEnded();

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
    size_t streamedBytes_ = 0;
    size_t streamsEnded_ = 0;
};

}  // namespace testsupport
