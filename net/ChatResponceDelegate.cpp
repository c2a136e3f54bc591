/*
 * Unregisters a listener from the chat client when it is destroyed.
 */
#include "net/ChatResponceDelegate.h"

#include "net/TcpClientManager.h"

namespace tq {

ChatResponceDelegate::~ChatResponceDelegate() {
    TcpClientManager::forgetDelegate(this);
}

}  // namespace tq
