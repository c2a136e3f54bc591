// The open championships, normal or guild ones.

include "championship.thrift"
include "clientInfo.thrift"

namespace cpp clubsim.transport.getChampionships

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    6: i32 GuildId = -1  // the user's guild for guild championships, -1 otherwise
    10: championship.Chshp_Type getType = championship.Chshp_Type.CHSHPTYPE_NORMAL
}

struct Response {
    1: i8 Result
    2: string Message
    10: map<i32,championship.Championship> Championships  // keyed by the championship's Id
}
