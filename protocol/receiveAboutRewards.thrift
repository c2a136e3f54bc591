// Nothing in the client sends it.

include "clientInfo.thrift"

namespace cpp clubsim.transport.receiveAboutRewards

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    5: i32 HardMoneyGot
}
