// The signed-in user's friends and guild mates. The chat screen also forwards a
// response of this call to the chat server.

include "clientInfo.thrift"
include "userBriefInfo.thrift"

namespace cpp clubsim.transport.getFriends

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<userBriefInfo.structUserBriefBase> Friends
    15: list<userBriefInfo.structUserBriefBase> GuildFriends  // members of the user's guild
    20: i32 AlreadyFriendlyCount
}
