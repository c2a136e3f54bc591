// Claims one championship reward.

include "clientInfo.thrift"

namespace cpp clubsim.transport.receiveChampionshipReward

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 ctId
}

struct Response {
    1: i8 Result
    2: string Message
}
