// Reports the star achievements whose condition the client found met.

include "clientInfo.thrift"

namespace cpp clubsim.transport.verifyAchievements

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    6: list<i16> AchievementIDList  // ascending, each once
}

struct Response {
    1: i8 Result
    2: string Message
    5: map<i16,bool> AchievementVerifyResult  // true where the server confirms
}
