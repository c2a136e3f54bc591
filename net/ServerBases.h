#pragma once
// Where the URL table reads the login-server and account-service base URLs from. The client
// state store implements this and installs itself once it exists; until then (and in tests)
// a plain holder of the two texts answers.
#include <string>

namespace tq {

class PlainServerBases;

class ServerBases {
public:
    virtual ~ServerBases() = default;

    virtual std::string getLoginServer() const = 0;
    virtual std::string getQvrAccountServer() const = 0;

    // The installed bases, or the plain default when none is installed.
    static ServerBases& current();
    // Not owned; the installer uninstalls (nullptr) before it goes away. A reset of the
    // runtime uninstalls and empties the plain default.
    static void install(ServerBases* bases);
    static PlainServerBases& plain();
};

}  // namespace tq
