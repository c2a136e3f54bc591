// Takes the user's sign-up for a championship back.

include "clientInfo.thrift"

namespace cpp clubsim.transport.signOutChampion

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 CpInstanceId
}

struct Response {
    1: i8 Result
    2: string Message
}
