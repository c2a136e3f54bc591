#pragma once
// The login road's world on a loopback HTTP server for runs of the whole game: every call path
// of the URL table is answered by testsupport::LoginWorld, whose server list names this server
// as the game server too, and the codes of the requests are kept in arrival order.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "net/ServerCalls.h"
#include "tests/screens/LoginWorld.h"
#include "tests/support/LoopbackHttpServer.h"

namespace testsupport {

class LoginRoadServer {
public:
    LoginRoadServer() : world_(http_.url("")) {
        for (const tq::ServerCall* call = tq::serverCallsBegin(); call != tq::serverCallsEnd(); ++call) {
            const std::string path = tq::serverCallPath(*call);
            if (!routed_.insert(path).second) continue;
            const int code = call->code;
            http_.respondWith(path, [this, code](const CapturedRequest& request) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    codes_.push_back(code == 14 ? 93 : code);
                }
                std::string body;
                if (!world_.answer(code, request.body, body)) return Reply::error(404);
                return Reply::ok(body);
            });
        }
    }

    // "http://127.0.0.1:<port>".
    std::string base() const { return http_.url(""); }
    LoginWorld& world() { return world_; }
    std::vector<int> codes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return codes_;
    }
    void forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        codes_.clear();
    }

private:
    LoopbackHttpServer http_;
    LoginWorld world_;
    std::set<std::string> routed_;
    mutable std::mutex mutex_;
    std::vector<int> codes_;
};

}  // namespace testsupport
