// One guild with its members and its guild team. Result 1 answers that the user is in
// no guild.

include "clientInfo.thrift"
include "guild.thrift"

namespace cpp clubsim.transport.getGuildDetail

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 GuildId = -1  // -1 asks for the user's own guild
}

struct Response {
    1: i8 Result
    2: string Message
    5: guild.structGuildDetail GuildDetail
    10: i32 AlreadyFriendlyCount  // friendly matches the user has already played
}
