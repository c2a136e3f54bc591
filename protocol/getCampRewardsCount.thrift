// The number of camp rewards waiting to be claimed.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getCampRewardsCount

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    5: i32 RewardCount
}
