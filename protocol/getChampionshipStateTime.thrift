// A championship's current state and the times of that state.

include "championship.thrift"
include "clientInfo.thrift"

namespace cpp clubsim.transport.getChampionshipStateTime

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 ChampionshipInstanceId
}

struct Response {
    1: i8 Result
    2: string Message
    10: championship.Chshp_State CurrentState
    20: i32 StartTime  // seconds on the server's clock
    30: i32 EndTime
    40: i32 ServerTime
    50: bool SuccessSignUp
}
