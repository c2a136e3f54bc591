#include "net/ChatLoginSource.h"

#include "net/PlainChatLoginSource.h"
#include "platform/engine/Runtime.h"

namespace tq {
namespace {

ChatLoginSource*& installed() {
    static ChatLoginSource* source = nullptr;
    return source;
}

}  // namespace

PlainChatLoginSource& ChatLoginSource::plain() {
    static PlainChatLoginSource* source = [] {
        auto* created = new PlainChatLoginSource();
        engine::Runtime::onReset([created] {
            installed() = nullptr;
            *created = PlainChatLoginSource();
        });
        return created;
    }();
    return *source;
}

ChatLoginSource& ChatLoginSource::current() {
    ChatLoginSource& fallback = plain();
    return installed() ? *installed() : fallback;
}

void ChatLoginSource::install(ChatLoginSource* source) {
    plain();  // registers the reset hook before anything is installed
    installed() = source;
}

}  // namespace tq
