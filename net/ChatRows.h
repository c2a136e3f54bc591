#pragma once
// The rows of the chat lists: a received chat message becomes a row with its sender header (the
// token left out), text and id, and the time stamp and shown height that the sender wrote into
// ExtParam0 as "<time text>,<height>".
#include "chatMessage_types.h"

namespace tq {

class ChatRows {
public:
    // The row of a received message; a missing or unreadable height gives 0.
    static clubsim::structs::AMessage fromRecord(const clubsim::structs::ChatRequest& record);
    // The row as the lists keep and save it: without the sender's token.
    static clubsim::structs::AMessage kept(clubsim::structs::AMessage row);
};

}  // namespace tq
