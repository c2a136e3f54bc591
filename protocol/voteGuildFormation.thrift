// Chooses the formation of the guild team.

include "clientInfo.thrift"

namespace cpp clubsim.transport.voteGuildFormation

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 FormationId
    15: i32 GuildId
}

struct Response {
    1: i8 Result
    2: string Message
}
