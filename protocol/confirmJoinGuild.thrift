// Accepts or rejects one application to the user's guild.

include "clientInfo.thrift"
include "guild.thrift"

namespace cpp clubsim.transport.confirmJoinGuild

enum CONFIRM_RESULT {
    ACCEPT = 1
    REJECT = 0
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 UserIdConfirm  // the applicant
    15: i32 GuildId
    20: CONFIRM_RESULT ConfirmResult
}

struct Response {
    1: i8 Result
    2: string Message
    5: guild.structGuildBase GuildBase  // the guild's summary after the decision
}
