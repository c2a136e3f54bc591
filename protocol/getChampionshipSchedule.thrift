// A championship's schedule. Its response also serves as a plain list of strings in
// save files, which depend on its field ids and types.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getChampionshipSchedule

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    6: i32 GuildId = -1
    10: i32 ChampionshipId
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<string> Schedule
}
