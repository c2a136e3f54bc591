#pragma once
// The rows of the chat lists: a received chat message becomes a row with its sender header (the
// token left out), text and id, and the time stamp and shown height that the sender wrote into
// ExtParam0 as "<time text>,<height>".
#include <cstddef>
#include <vector>

#include "chatMessage_types.h"

namespace tq {

class ChatRows {
public:
    // The row of a received message; a missing or unreadable height gives 0.
    static clubsim::structs::AMessage fromRecord(const clubsim::structs::ChatRequest& record);
    // The row as the lists keep and save it: without the sender's token.
    static clubsim::structs::AMessage kept(clubsim::structs::AMessage row);
    // Appends the rows, then keeps the newest `limit` rows of the list.
    static void append(std::vector<clubsim::structs::AMessage>& list,
                       const std::vector<clubsim::structs::AMessage>& rows, size_t limit);
    // Drops the oldest rows beyond the limit; true when some were dropped.
    static bool keepNewest(std::vector<clubsim::structs::AMessage>& rows, size_t limit);
    // The same for every list of the pack: world, guild and each private conversation.
    static bool keepNewest(clubsim::structs::MessagesPack& pack, size_t limit);
};

}  // namespace tq
