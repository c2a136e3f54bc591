// Changes a guild's summary. Nothing in the client sends it.

include "clientInfo.thrift"
include "guild.thrift"

namespace cpp clubsim.transport.updateGuildBase

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: guild.structGuildBase GuildBase
}

struct Response {
    1: i8 Result
    2: string Message
}
