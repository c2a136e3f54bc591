// Accepts or refuses a pending friend request. The answer is read with the response of
// getFriendRequests, whose head is the same.

include "clientInfo.thrift"

namespace cpp clubsim.transport.responceFriend

enum FriendResponceType {
    FRP_PASS = 0
    FRP_REFUSE = 1
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 ResponceFriendId  // the user whose request is answered
    20: FriendResponceType SolveResult
}

struct Response {
    1: i8 Result
    2: string Message
}
