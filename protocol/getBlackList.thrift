// The signed-in user's chat blacklist and whether the user may chat at all.
// The chat screen also forwards a response of this call to the chat server.

include "clientInfo.thrift"
include "userBriefInfo.thrift"

namespace cpp clubsim.transport.getBlackList

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    5: i32 IsBlack  // non-zero: the user may not send chat messages
    10: list<userBriefInfo.structBlackBrief> BlackList
}
