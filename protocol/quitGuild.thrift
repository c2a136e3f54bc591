// Takes a member out of the user's guild.

include "clientInfo.thrift"
include "guild.thrift"

namespace cpp clubsim.transport.quitGuild

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 UserIdQuit
    15: i32 GuildId
}

struct Response {
    1: i8 Result
    2: string Message
    5: guild.structGuildBase GuildBase
}
