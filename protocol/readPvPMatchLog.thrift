// Marks the new entries of the attack log (AttackNotice true) or the defence log as seen.

include "clientInfo.thrift"

namespace cpp clubsim.transport.readPvPMatchLog

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: bool AttackNotice = true
}

struct Response {
    1: i8 Result
    2: string Message
}
