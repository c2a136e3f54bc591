#pragma once
// A chat login held as one plain snapshot: the default before the state store installs itself,
// and what tests set.
#include <utility>

#include "net/ChatLoginSource.h"

namespace tq {

class PlainChatLoginSource : public ChatLoginSource {
public:
    ChatLoginSnapshot chatLogin() const override { return login_; }
    void setChatLogin(ChatLoginSnapshot login) { login_ = std::move(login); }

private:
    ChatLoginSnapshot login_;
};

}  // namespace tq
