// The users who asked the signed-in user to become friends.

include "clientInfo.thrift"
include "userBriefInfo.thrift"

namespace cpp clubsim.transport.getFriendRequests

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<userBriefInfo.structUserBriefBase> FriendsWithRequest
}
