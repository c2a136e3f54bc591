#pragma once
// The engine's HTTP client: a process-wide singleton that sends HttpRequests through libcurl on
// the one network thread (CurlWorker), any number in flight at once, and runs each answer's
// handler on the main thread: completions are posted with Runtime::postToMainThread, so they
// run when the director's tick drains that queue, never earlier.
//
// send() retains the request until its handler has run (or the answer was dropped). An answer
// whose bound target has been destroyed is dropped without calling the handler. A request with
// no type set is answered with a failure. The time-outs are read at send(): the connect
// time-out bounds connecting, the read time-out is the longest time without data once connected
// (a slow answer that keeps coming is never cut off). An answer body larger than
// kMaxAnswerBytes fails as a transport error (code 63), also one that streams without end. Only
// http and https URLs are fetched, redirects (at most 5) included; see CurlWorker.h.
// Runtime::resetAll() drops every request in flight and restores the 5-second defaults.
#include <cstddef>
#include <cstdint>
#include <map>

namespace engine {

class HttpRequest;
struct CurlResult;

class HttpClient {
public:
    static constexpr long kDefaultTimeoutMs = 5000;
    // The largest answer body: four times the largest answer the game expects (the
    // configuration record, some 4 MB).
    static constexpr size_t kMaxAnswerBytes = 16 * 1024 * 1024;

    static HttpClient* getInstance();
    void reset();

    void setTimeoutForConnect(int seconds) { connectTimeoutMs_ = seconds * 1000L; }
    int getTimeoutForConnect() const { return static_cast<int>(connectTimeoutMs_ / 1000); }
    void setTimeoutForRead(int seconds) { readTimeoutMs_ = seconds * 1000L; }
    int getTimeoutForRead() const { return static_cast<int>(readTimeoutMs_ / 1000); }
    // Finer settings, for tests that must fail fast.
    void setTimeoutForConnectMs(long ms) { connectTimeoutMs_ = ms; }
    long getTimeoutForConnectMs() const { return connectTimeoutMs_; }
    void setTimeoutForReadMs(long ms) { readTimeoutMs_ = ms; }
    long getTimeoutForReadMs() const { return readTimeoutMs_; }

    // A floor under both time-outs of every request sent from now on, kept over reset() (0, the
    // default: none). The screen-test harness raises it: on a machine whose cores are all busy
    // one held or slow loopback answer can take longer than a screen's own time-out.
    static void setTimeoutFloorMs(long ms) { s_timeoutFloorMs = ms; }

    void send(HttpRequest* request);
    // Requests sent whose handler has not run yet.
    size_t pendingCount() const { return pending_.size(); }

private:
    HttpClient() = default;
    static inline long s_timeoutFloorMs = 0;
    void deliver(CurlResult& result);

    long connectTimeoutMs_ = kDefaultTimeoutMs;
    long readTimeoutMs_ = kDefaultTimeoutMs;
    std::map<uint64_t, HttpRequest*> pending_;
};

}  // namespace engine
