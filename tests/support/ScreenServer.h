#pragma once
// The server the screens talk to in screen tests: an HTTP server in-process on 127.0.0.1 that
// takes every call path of the URL table (tq::Server, built by the harness with this server as
// the game and login host) and answers by call code:
//   1. an answer queued for the code by the test (a record, a text body, a transport failure),
//      first in first out;
//   2. else the world (ScreenWorld), when one is attached: the stand-in game server's library
//      implements it to answer from its in-process world;
//   3. else an HTTP 404, which the game sees as a failed transport.
// Every request is kept with its call code, so tests read what the screens sent and decode it.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "codec/Thriftserialize.h"
#include "tests/support/LoopbackHttpServer.h"

namespace testsupport {

// What answers the calls no test queued an answer for. Called on a server thread.
class ScreenWorld {
public:
    virtual ~ScreenWorld() = default;
    // Fills the reply for the call and answers true, or false for a call it does not serve.
    virtual bool answer(int code, const CapturedRequest& request, Reply& reply) = 0;
};

// One request the screens sent.
struct SentRequest {
    int code = -1;
    CapturedRequest http;

    // The binary body decoded as the request record (false when it does not decode).
    template <class R>
    bool decode(R& record) const {
        return Thriftserialize::deserialize(&record, http.body.data(), static_cast<int>(http.body.size()));
    }
    // A form body as its pairs, percent-decoded.
    std::map<std::string, std::string> form() const;
};

class ScreenServer {
public:
    ScreenServer();
    ~ScreenServer();

    // "http://127.0.0.1:<port>".
    std::string base() const { return http_.url(); }

    // Routes every registered call of the URL table to the code-based answers; run after each
    // rebuild of the table.
    void routeCalls(const std::map<int, std::string>& urls);

    template <class R>
    void answer(int code, const R& record) {
        int length = 0;
        boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
        answerBody(code, std::string(bytes.get(), static_cast<size_t>(length)));
    }
    void answerBody(int code, const std::string& body);
    // The next request of the code is answered with the record only when the test releases
    // it (http().releaseAll()); meanwhile the request stays in flight.
    template <class R>
    void answerHeld(int code, const R& record) {
        int length = 0;
        boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
        std::lock_guard<std::mutex> lock(mutex_);
        queues_[code].push_back(
            Reply::heldUntilReleased(std::string(bytes.get(), static_cast<size_t>(length))));
    }
    // The next request of the code fails as a transport (HTTP 500); failHeld: only once the test
    // releases it (http().releaseAll()), so the request stays in flight meanwhile.
    void failNext(int code);
    void failHeld(int code);
    // Answers queued for the code and not yet taken.
    size_t queued(int code) const;

    void setWorld(std::shared_ptr<ScreenWorld> world);

    // Requests in arrival order, every code or one code.
    std::vector<SentRequest> sent() const;
    std::vector<SentRequest> sent(int code) const;
    size_t count(int code) const { return sent(code).size(); }
    void forgetSent();

    LoopbackHttpServer& http() { return http_; }

private:
    Reply replyFor(int code, const CapturedRequest& request);

    LoopbackHttpServer http_;
    mutable std::mutex mutex_;
    std::map<int, std::deque<Reply>> queues_;
    std::map<std::string, int> codeOfPath_;
    std::vector<SentRequest> sent_;
    std::shared_ptr<ScreenWorld> world_;
};

}  // namespace testsupport
