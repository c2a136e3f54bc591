// Claims the reward of one match. Nothing in the client sends it.

include "clientInfo.thrift"

namespace cpp clubsim.transport.receiveGamblingReward

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 MatchId
}

struct Response {
    1: i8 Result
    2: string Message
    10: i32 GamblingMoneyGot
}
