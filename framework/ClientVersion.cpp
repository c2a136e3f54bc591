#include "framework/ClientVersion.h"

#include "platform/engine/Runtime.h"

namespace QuorvelLib {
namespace {

class BuildVersion : public ClientVersion {
public:
    std::string getVersion() const override { return kClientVersion; }
};

const ClientVersion*& installed() {
    static const ClientVersion* version = nullptr;
    return version;
}

const ClientVersion& buildVersion() {
    static const BuildVersion* version = [] {
        engine::Runtime::onReset([] { installed() = nullptr; });
        return new BuildVersion();
    }();
    return *version;
}

}  // namespace

const ClientVersion& ClientVersion::current() {
    const ClientVersion& fallback = buildVersion();
    return installed() ? *installed() : fallback;
}

void ClientVersion::install(const ClientVersion* version) {
    buildVersion();  // registers the reset hook before anything is installed
    installed() = version;
}

}  // namespace QuorvelLib
