#pragma once
// Where the framework reads the client version from (the version's own resource folder,
// Library/<version>/datas/, is a search path). The client state store implements this and
// installs itself; until then the build's version answers.
#include <string>

namespace QuorvelLib {

// The version of this build of the client.
constexpr const char kClientVersion[] = "1.2.0";

class ClientVersion {
public:
    virtual ~ClientVersion() = default;

    virtual std::string getVersion() const = 0;

    // The installed source, or the build's version when none is installed.
    static const ClientVersion& current();
    // Not owned; the installer uninstalls (nullptr) before it goes away. A reset of the
    // runtime uninstalls.
    static void install(const ClientVersion* version);
};

}  // namespace QuorvelLib
