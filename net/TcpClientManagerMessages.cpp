// Filing received chat records into the shown and unsaved lists and the unread counts, and the
// listener calls that follow (main thread). Every list keeps its newest
// TcpClientManager::kMaxRowsPerConversation rows.
#include "net/ChatLoginSource.h"
#include "net/ChatResponceDelegate.h"
#include "net/ChatRows.h"
#include "net/TcpClientManager.h"

namespace tq {
namespace {

using clubsim::structs::AMessage;
using clubsim::structs::ChatRequest;
using clubsim::structs::MSG_TYPE;
using clubsim::structs::REQ_TYPE;

void append(std::vector<AMessage>& list, const std::vector<AMessage>& rows) {
    ChatRows::append(list, rows, TcpClientManager::kMaxRowsPerConversation);
}

void append(std::vector<AMessage>& list, const AMessage& row) {
    list.push_back(row);
    ChatRows::keepNewest(list, TcpClientManager::kMaxRowsPerConversation);
}

}  // namespace

int TcpClientManager::conversationKey(const ChatRequest& record) const {
    // A message to the signed-in user belongs to its sender; the user's own message coming back
    // belongs to its addressee.
    int self = ChatLoginSource::current().chatLogin().userId;
    return record.FriendId == self ? record.ClientInfo.UserId : record.FriendId;
}

void TcpClientManager::tellListener(bool error, ChatRequest& record, AMessage* row) {
    // Read anew for every call: a listener may go away inside an earlier call.
    if (!delegate) return;
    if (error) {
        delegate->onChatError(record, row);
    } else {
        delegate->onChatMessage(record, row);
    }
}

void TcpClientManager::handleData(ChatRequest& record) {
    switch (record.ReqType) {
        case REQ_TYPE::REQ_REGISTER: {
            // The server's answer to a registration: the messages the client missed. Its guild
            // messages are not used.
            const clubsim::structs::MessagesPack& pack = record.Messages;
            if (!pack.FriendMessages.empty()) {
                for (const auto& conversation : pack.FriendMessages) {
                    std::vector<AMessage> rows;
                    rows.reserve(conversation.second.size());
                    for (const AMessage& message : conversation.second)
                        rows.push_back(ChatRows::kept(message));
                    unreadCounts[conversation.first] += static_cast<int>(rows.size());
                    append(friendMessages[conversation.first], rows);
                    append(unsavedFriends[conversation.first], rows);
                }
                AMessage none;
                tellListener(false, record, &none);
            }
            if (!pack.GlobalMessages.empty()) {
                std::vector<AMessage> rows;
                rows.reserve(pack.GlobalMessages.size());
                for (const AMessage& message : pack.GlobalMessages) rows.push_back(ChatRows::kept(message));
                unreadCounts[kWorldKey] += static_cast<int>(rows.size());
                append(worldMessages, rows);
                append(unsavedWorld, rows);
                AMessage last = ChatRows::kept(pack.GlobalMessages.back());
                tellListener(false, record, &last);
            }
            break;
        }
        case REQ_TYPE::REQ_MESSAGE: {
            AMessage row = ChatRows::fromRecord(record);
            switch (record.MessageType) {
                case MSG_TYPE::MT_FRIEND: {
                    int key = conversationKey(record);
                    ++unreadCounts[key];
                    append(friendMessages[key], row);
                    append(unsavedFriends[key], row);
                    break;
                }
                case MSG_TYPE::MT_UNION:
                    append(unionMessages, row);
                    append(unsavedUnion, row);
                    ++unreadCounts[kUnionKey];
                    break;
                case MSG_TYPE::MT_GLOBAL:
                    append(worldMessages, row);
                    append(unsavedWorld, row);
                    ++unreadCounts[kWorldKey];
                    break;
                default:
                    break;  // an unknown channel is not kept, but the listener still hears of it
            }
            tellListener(false, record, &row);
            break;
        }
        case REQ_TYPE::REQ_ERROR: {
            // A private message the server did not deliver; the sender's server id -1 marks the
            // row as an error row.
            AMessage row = ChatRows::fromRecord(record);
            row.ClientInfo.ServerId = -1;
            row.mesgheight = errorHeight;
            int key = conversationKey(record);
            ++unreadCounts[key];
            append(friendMessages[key], row);
            append(unsavedFriends[key], row);
            tellListener(true, record, &row);
            break;
        }
        default:
            break;
    }
}

void TcpClientManager::setmsgcount(int key, int count) {
    unreadCounts[key] = count;
}

int TcpClientManager::getmsgcount(int key) const {
    auto found = unreadCounts.find(key);
    return found == unreadCounts.end() ? 0 : found->second;
}

void TcpClientManager::seterrorheight(float height) {
    errorHeight = height;
}

}  // namespace tq
