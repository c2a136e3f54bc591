#pragma once
// The harness's calls that nobody queued an answer for, handed to the stand-in game server's
// service in process under the paths the server listens on: a call as the server's HTTP side
// makes it (the form fields of 106 and 178 included), and its reply with the status, body and
// type, and the delay and dropped connection of the server's faults.
#include <chrono>
#include <string>

#include "tests/support/ScreenServer.h"
#include "tools/gameserver/GameService.h"

namespace testsupport {

inline clubsim::gameserver::HttpCall serviceCall(const std::string& method, const std::string& path,
                                                 const std::string& body) {
    clubsim::gameserver::HttpCall call;
    call.method = method;
    call.path = path;
    call.body = body;
    call.remoteAddress = "127.0.0.1";
    return call;
}

inline clubsim::gameserver::HttpCall serviceCall(int code, const CapturedRequest& request) {
    clubsim::gameserver::HttpCall call = serviceCall(request.method, request.path, request.body);
    call.params = SentRequest{code, request}.form();
    return call;
}

inline void takeServiceReply(const clubsim::gameserver::HttpReply& answered, Reply& reply) {
    reply.status = answered.status;
    reply.body = answered.body;
    reply.contentType = answered.contentType;
    reply.delay = std::chrono::milliseconds(answered.delayMs);
    if (answered.drop) reply.kind = Reply::Kind::CloseConnection;
}

// A world that answers every such call from a service the test owns.
class GameServiceWorld : public ScreenWorld {
public:
    explicit GameServiceWorld(clubsim::gameserver::GameService& service) : service_(service) {}
    bool answer(int code, const CapturedRequest& request, Reply& reply) override {
        takeServiceReply(service_.handle(serviceCall(code, request)), reply);
        return true;
    }

private:
    clubsim::gameserver::GameService& service_;
};

}  // namespace testsupport
