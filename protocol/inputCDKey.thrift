// Redeems a gift code.

include "clientInfo.thrift"
include "reward.thrift"

namespace cpp clubsim.transport.inputCDKey

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: string CDKey
}

struct Response {
    1: i8 Result
    2: string Message
    10: reward.structRewards Rewards
}
