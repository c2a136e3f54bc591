/*
 * Picks the source that answers who is signed in: the installed one, else a plain default created
 * on first use.
 */
#include "net/ChatLoginSource.h"

#include "net/PlainChatLoginSource.h"
#include "platform/engine/InstalledService.h"
#include "platform/engine/Runtime.h"

namespace tq {

PlainChatLoginSource& ChatLoginSource::plain() {
    static PlainChatLoginSource* source = [] {
        auto* created = new PlainChatLoginSource();
        // The reset assigns into the same object, so references handed out by plain stay valid.
        engine::Runtime::onReset([created] { *created = PlainChatLoginSource(); });
        return created;
    }();
    return *source;
}

ChatLoginSource& ChatLoginSource::current() { return engine::InstalledService<ChatLoginSource>::getOr(plain()); }

void ChatLoginSource::install(ChatLoginSource* source) { engine::InstalledService<ChatLoginSource>::set(source); }

}  // namespace tq
