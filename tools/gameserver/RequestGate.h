#pragma once
// The stand-in server's front door: every accepted connection is read here, on one thread that
// waits on all of them at once, until its request is whole; only then does a worker of the pool
// answer it. So a slow or idle client holds a slot of the gate, never a worker, and the others
// keep being answered.
//
// Bounds (GateLimits, defaults in docs/gameserver.md):
// - the request line and headers within headerTimeout of the accept, the whole request within
//   requestTimeout; past either the connection is answered 408 and closed;
// - headers of at most maxHeaderBytes (431 past them);
// - a body of at most maxBodyBytes, for a Content-Length body and for a chunked one alike (413);
// - at most maxConnections connections held at once, read or being answered; a connection past
//   the bound is answered 503 and closed at once.
// A malformed length or chunk framing is answered 400. One request per connection: the answer
// closes it.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace clubsim::gameserver {

struct GateLimits {
    std::chrono::milliseconds headerTimeout{5000};
    std::chrono::milliseconds requestTimeout{10000};
    size_t maxHeaderBytes = 64 * 1024;
    size_t maxBodyBytes = 4 * 1024 * 1024;
    size_t maxConnections = 4096;
    size_t workers = 8;
};

// How much of the buffered bytes a request takes: not yet known, whole (its size), or refused
// with a status.
struct RequestExtent {
    enum Kind { Partial, Whole, Refused } kind = Partial;
    size_t size = 0;
    int status = 0;
};

// Reads the framing of one HTTP/1.1 request from its first bytes.
RequestExtent measureRequest(const std::string& bytes, const GateLimits& limits);

class RequestGate {
public:
    // Answers one whole request on a worker thread; owns the socket from then on (closes it).
    using Answer = std::function<void(int socket, std::string request)>;
    // A line for the server's log, e.g. a refusal.
    using Note = std::function<void(const std::string&)>;

    RequestGate(GateLimits limits, Answer answer, Note note);
    ~RequestGate();
    RequestGate(const RequestGate&) = delete;
    RequestGate& operator=(const RequestGate&) = delete;

    // Takes an accepted connection (any thread); refuses it with 503 past the bound.
    void admit(int socket);
    // Closes every connection still being read, lets the answers in progress finish.
    void stop();

    // Connections held now (being read, waiting for a worker or being answered).
    size_t held() const;

private:
    struct Pending {
        std::string bytes;
        std::chrono::steady_clock::time_point accepted;
        bool headersDone = false;
        bool draining = false;  // refused: its answer sent, what else arrives is dropped
    };

    void readLoop();
    void workLoop();
    // Reads what is there; false when the connection is done with here (handed on or closed).
    bool readSome(int socket, Pending& pending);
    void refuse(int socket, int status);
    void release();
    void wake();

    GateLimits limits_;
    Answer answer_;
    Note note_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::map<int, Pending> reading_;  // by socket, touched by the read thread only
    std::vector<int> arrived_;        // admitted, not yet seen by the read thread
    std::deque<std::pair<int, std::string>> whole_;
    size_t held_ = 0;
    bool stopping_ = false;
    std::thread reader_;
    std::vector<std::thread> workers_;
};

// The status line's words for the gate's own answers.
const char* gateStatusText(int status);

}  // namespace clubsim::gameserver
