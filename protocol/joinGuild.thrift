// Applies to join a guild. Result 1 means that the application waits for a manager.

include "clientInfo.thrift"
include "guild.thrift"

namespace cpp clubsim.transport.joinGuild

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 GuildId
}

struct Response {
    1: i8 Result
    2: string Message
    5: guild.structGuildDetail GuildDetail  // the joined guild, with Result 0
}
