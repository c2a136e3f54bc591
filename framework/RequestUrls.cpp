#include "framework/RequestUrls.h"

#include "framework/PlainRequestUrls.h"
#include "platform/engine/Runtime.h"

namespace QuorvelLib {
namespace {

const RequestUrls*& installed() {
    static const RequestUrls* urls = nullptr;
    return urls;
}

}  // namespace

PlainRequestUrls& RequestUrls::plain() {
    static PlainRequestUrls* urls = [] {
        auto* created = new PlainRequestUrls();
        engine::Runtime::onReset([created] {
            installed() = nullptr;
            created->clear();
        });
        return created;
    }();
    return *urls;
}

const RequestUrls& RequestUrls::current() {
    const RequestUrls& fallback = plain();
    return installed() ? *installed() : fallback;
}

void RequestUrls::install(const RequestUrls* urls) {
    plain();  // registers the reset hook before anything is installed
    installed() = urls;
}

}  // namespace QuorvelLib
