/*
 * Resolves the table that answers URL lookups; the fallback is created on first use together with
 * its single reset hook and is never deleted, so a reference to it stays valid across resets.
 */
#include "framework/RequestUrls.h"

#include "framework/PlainRequestUrls.h"
#include "platform/engine/InstalledService.h"
#include "platform/engine/Runtime.h"

namespace QuorvelLib {

PlainRequestUrls& RequestUrls::plain() {
    static PlainRequestUrls* urls = [] {
        auto* created = new PlainRequestUrls();
        engine::Runtime::onReset([created] { created->clear(); });
        return created;
    }();
    return *urls;
}

const RequestUrls& RequestUrls::current() { return engine::InstalledService<const RequestUrls>::getOr(plain()); }

void RequestUrls::install(const RequestUrls* urls) { engine::InstalledService<const RequestUrls>::set(urls); }

}  // namespace QuorvelLib
