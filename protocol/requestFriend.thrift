// Asks another user to become a friend.

include "clientInfo.thrift"

namespace cpp clubsim.transport.requestFriend

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 RequestFriendId
}

struct Response {
    1: i8 Result
    2: string Message
}
