#pragma once
// Where the chat client reads who is signed in: the values of the chat sender header and the
// id that decides which side of a private conversation a message belongs to. The client state
// store implements this and installs itself once it exists; until then (and in tests) a plain
// holder of one snapshot answers. The chat client asks on the main thread only, and keeps
// nothing it gets beyond the send or the record it is handling.
#include <string>

namespace tq {

class PlainChatLoginSource;

// The signed-in user as the chat server sees it, copied out of the state store.
struct ChatLoginSnapshot {
    std::string token;     // game token of the active login; goes only into the sender header
    std::string version;   // the client's version text
    int userId = 0;        // user id of the active login
    std::string userName;  // user name of the active login
    std::string profile;   // avatar picture of the active login
    int serverId = 0;      // game server of the active login
    int unionId = 0;       // the user's guild, 0 when none
    int level = 0;         // the user's level
    int vip = 0;           // the user's VIP level
};

class ChatLoginSource {
public:
    virtual ~ChatLoginSource() = default;

    // A copy of the current values; called on the main thread.
    virtual ChatLoginSnapshot chatLogin() const = 0;

    // The installed source, or the plain default when none is installed.
    static ChatLoginSource& current();
    // Not owned; the installer uninstalls (nullptr) before it goes away. A reset of the runtime
    // uninstalls and empties the plain default.
    static void install(ChatLoginSource* source);
    static PlainChatLoginSource& plain();
};

}  // namespace tq
