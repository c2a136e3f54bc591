#pragma once
// The stand-in game and login server on 127.0.0.1: the game server's calls ("/tq/<call>.php"), the
// login server's ("/tq_login_server/<call>.php"), the account service's ("/qvr_account/<call>.php"),
// the heartbeat and order-status form posts, the chat address, the picture server's folders and a
// control path for faults, all on one port (docs/gameserver.md). A test runs it in-process:
//
//     clubsim::gameserver::Server server(options);
//     uint16_t port = server.start(0);   // 0: a port the system picks; the result 0 on failure
//     ...
//     server.stop();
//
// It trusts nothing it is sent: a body that does not decode gets an error answer and a log line.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/gameserver/GameService.h"

namespace httplib {
class Server;
}

namespace clubsim::gameserver {

class RequestGate;

class Server {
public:
    explicit Server(ServerOptions options = ServerOptions());
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Reads the world and the state, then listens on 127.0.0.1; the port, or 0 with error() set.
    uint16_t start(uint16_t port = 0);
    // Stops listening and waits for the calls in progress.
    void stop();
    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    const std::string& error() const { return error_; }

    GameService& service() { return *service_; }
    Faults& faults() { return service_->faults(); }
    std::vector<std::string> logLines() const { return service_->logLines(); }
    // Connections the gate holds now (being read or answered).
    size_t heldConnections() const;

private:
    std::unique_ptr<GameService> service_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<RequestGate> gate_;
    RequestGate* gateRef_ = nullptr;  // what the library's server hands accepted connections to
    std::thread thread_;
    uint16_t port_ = 0;
    std::string error_;
};

}  // namespace clubsim::gameserver
