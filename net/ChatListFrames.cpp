/*
 * Builds the two list records and sends them to the chat server. Each send first builds its
 * record, stamped with the signed-in user's id, then a shared template serialises it under its
 * kind and hands the bytes to the TCP client.
 */
#include "net/ChatListFrames.h"

#include <exception>

#include "framework/StringUtils.h"
#include "net/ChatLoginSource.h"
#include "net/TcpClientManager.h"
#include "net/Thriftserializeone.h"
#include "platform/engine/Log.h"

namespace tq {
namespace {

// Asks the login source on each call, so the id follows a change of account.
std::string selfId() {
    return QuorvelLib::i2string(ChatLoginSource::current().chatLogin().userId);
}

template <class T>
void send(T& record, char kind) {
    try {
        int length = 0;
        boost::shared_array<char> payload = Thriftserialize::serializeone(&record, &length, kind);
        TcpClientManager::getme()->sendmessage(payload, length);
    } catch (const std::exception& e) {
        engine::log("chat list not sent: %s", e.what());
    }
}

}  // namespace

clubsim::transport::getFriends::Response ChatListFrames::friendList(
    const std::vector<clubsim::structs::structUserBriefBase>& friends) {
    clubsim::transport::getFriends::Response record;
    record.Result = 0;
    record.Message = selfId();
    record.Friends = friends;
    record.AlreadyFriendlyCount = 0;
    return record;
}

clubsim::transport::getBlackList::Response ChatListFrames::blockList(
    bool refusesPrivate, const clubsim::transport::getBlackList::Response& answer) {
    clubsim::transport::getBlackList::Response record;
    if (refusesPrivate) {
        record.Result = kRefusesPrivate;
        record.IsBlack = 0;
    } else {
        record = answer;
    }
    // Set after the branch, because copying answer would overwrite it.
    record.Message = selfId();
    return record;
}

bool ChatListFrames::sendFriendList(const std::vector<clubsim::structs::structUserBriefBase>& friends) {
    if (friends.empty()) return false;
    clubsim::transport::getFriends::Response record = friendList(friends);
    // The true below means that a send was tried, not that it succeeded.
    send(record, Thriftserialize::kFriendListKind);
    return true;
}

void ChatListFrames::sendBlockList(bool refusesPrivate,
                                   const clubsim::transport::getBlackList::Response& answer) {
    clubsim::transport::getBlackList::Response record = blockList(refusesPrivate, answer);
    send(record, Thriftserialize::kBlockListKind);
}

}  // namespace tq
