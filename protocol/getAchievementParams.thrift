// The user's named achievement counters, which the achievement scripts read.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getAchievementParams

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: map<string,double> AchievementParams
}
