// Boosts a friend who called for help. Result 1 and 2 are refusals.

include "clientInfo.thrift"
include "userbase.thrift"

namespace cpp clubsim.transport.boostFriend

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 FriendId
}

struct Response {
    1: i8 Result
    2: string Message
    5: userbase.Userbase UserBase  // the user's account record after the boost
}
