#pragma once
// The fixed list of server calls: each call code with the service that answers it and the
// call's name, from which the endpoint path is made ("/tq/<name>.php" on the game server,
// "/tq_login_server/<name>.php" on the login server, "/qvr_account/<name>.php" on the account
// service). The URL table is built from it; adding a call is one line in ServerCalls.cpp.
#include <cstddef>
#include <string>

namespace tq {

enum class ServerBase { Game, Login, Account };

// Always: resolves from start-up on. WithGameHost: resolves only once a game server is chosen.
enum class CallScope { Always, WithGameHost };

struct ServerCall {
    int code;
    ServerBase base;
    const char* name;
    CallScope scope;
};

// Every call, in ascending code order.
const ServerCall* serverCallsBegin();
const ServerCall* serverCallsEnd();
inline size_t serverCallCount() {
    return static_cast<size_t>(serverCallsEnd() - serverCallsBegin());
}

// The call registered under a code; null for a code that names no call.
const ServerCall* findServerCall(int code);

// "/tq/", "/tq_login_server/" or "/qvr_account/".
const char* serverPathPrefix(ServerBase base);
// The endpoint path of a call: prefix, name, ".php".
std::string serverCallPath(const ServerCall& call);

}  // namespace tq
