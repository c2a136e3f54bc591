#include "net/ServerBases.h"

#include "net/PlainServerBases.h"
#include "platform/engine/Runtime.h"

namespace tq {
namespace {

ServerBases*& installed() {
    static ServerBases* bases = nullptr;
    return bases;
}

}  // namespace

PlainServerBases& ServerBases::plain() {
    static PlainServerBases* bases = [] {
        auto* created = new PlainServerBases();
        engine::Runtime::onReset([created] {
            installed() = nullptr;
            *created = PlainServerBases();
        });
        return created;
    }();
    return *bases;
}

ServerBases& ServerBases::current() {
    ServerBases& fallback = plain();
    return installed() ? *installed() : fallback;
}

void ServerBases::install(ServerBases* bases) {
    plain();  // registers the reset hook before anything is installed
    installed() = bases;
}

}  // namespace tq
