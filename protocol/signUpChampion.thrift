// Signs the user up for a normal championship. A positive Result is a refusal whose
// reason is Message.

include "clientInfo.thrift"

namespace cpp clubsim.transport.signUpChampion

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 CpInstanceId
}

struct Response {
    1: i8 Result
    2: string Message
    3: i32 CpTeamId
}
