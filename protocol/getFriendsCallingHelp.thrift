// The friends who are calling for help and may be boosted.

include "clientInfo.thrift"
include "userBriefInfo.thrift"

namespace cpp clubsim.transport.getFriendsCallingHelp

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<userBriefInfo.structUserBriefBase> Friends
}
