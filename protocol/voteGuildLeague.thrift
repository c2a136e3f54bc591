// Signs the user's guild up for the guild championship. The request has no field 10.

include "clientInfo.thrift"

namespace cpp clubsim.transport.voteGuildLeague

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    15: i32 GuildId
}

struct Response {
    1: i8 Result
    2: string Message
}
