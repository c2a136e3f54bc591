// The reputation ladder's opponents with the user's own standing.

include "clientInfo.thrift"
include "userbase.thrift"
include "userBriefInfo.thrift"

namespace cpp clubsim.transport.getReputationOpList

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<userBriefInfo.structUserBriefBase> ReputationOpList
    20: userbase.Userbase UserBase
}
