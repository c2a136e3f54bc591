/*
 * Answers base-URL lookups from the installed object, or else from a plain holder built on first
 * use.
 */
#include "net/ServerBases.h"

#include "net/PlainServerBases.h"
#include "platform/engine/InstalledService.h"
#include "platform/engine/Runtime.h"

namespace tq {

PlainServerBases& ServerBases::plain() {
    static PlainServerBases* bases = [] {
        auto* created = new PlainServerBases();
        // Assigned in place, so references already returned by plain() stay valid after a reset.
        engine::Runtime::onReset([created] { *created = PlainServerBases(); });
        return created;
    }();
    return *bases;
}

// The argument is evaluated first, so plain() runs even when bases are installed.
ServerBases& ServerBases::current() { return engine::InstalledService<ServerBases>::getOr(plain()); }

void ServerBases::install(ServerBases* bases) { engine::InstalledService<ServerBases>::set(bases); }

}  // namespace tq
