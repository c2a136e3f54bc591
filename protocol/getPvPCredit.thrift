// The user's PvP credit of the current week.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getPvPCredit

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: i32 weeklyPvPCredit
}
