#pragma once
// The chat screen's two list payloads for the chat server: its friend list (kind '2'), sent when
// the screen opens, and its block list (kind '1'), sent for every accepted block-list answer.
// Both carry the signed-in user's id as decimal text in their Message field.
#include <vector>

#include "getBlackList_types.h"
#include "getFriends_types.h"

namespace tq {

class ChatListFrames {
public:
    // The Result of the block list while the user refuses every private message.
    static constexpr int8_t kRefusesPrivate = 127;

    // Sends the friends as a friend list; an empty list sends nothing (false).
    static bool sendFriendList(const std::vector<clubsim::structs::structUserBriefBase>& friends);
    // Sends the block list: while the user refuses private messages the refusal form (Result
    // 127, no entries), else the server's answer as it came (with the user's id as Message).
    static void sendBlockList(bool refusesPrivate, const clubsim::transport::getBlackList::Response& answer);

    // The records the two sends encode.
    static clubsim::transport::getFriends::Response friendList(
        const std::vector<clubsim::structs::structUserBriefBase>& friends);
    static clubsim::transport::getBlackList::Response blockList(
        bool refusesPrivate, const clubsim::transport::getBlackList::Response& answer);
};

}  // namespace tq
