// Removes a friend.

include "clientInfo.thrift"

namespace cpp clubsim.transport.deleteFriend

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 DeleteFriendId
}

struct Response {
    1: i8 Result
    2: string Message
}
