#include "framework/ClientVersion.h"

#include "platform/engine/InstalledService.h"

namespace QuorvelLib {
namespace {

class BuildVersion : public ClientVersion {
public:
    std::string getVersion() const override { return kClientVersion; }
};

}  // namespace

const ClientVersion& ClientVersion::current() {
    static const BuildVersion buildVersion;
    return engine::InstalledService<const ClientVersion>::getOr(buildVersion);
}

void ClientVersion::install(const ClientVersion* version) { engine::InstalledService<const ClientVersion>::set(version); }

}  // namespace QuorvelLib
