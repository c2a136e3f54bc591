// The user's match results in a running championship.

include "championship.thrift"
include "clientInfo.thrift"

namespace cpp clubsim.transport.getChampionshipResults

struct ChampionshipMatchResult {
    5: i32 Id
    12: i32 opId
    16: string opName
    17: string opProfile
    18: i16 CalcRound
    20: i32 myScore
    22: i32 opScore
    24: string Title
    26: string Message
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    6: i32 GuildId = -1
    10: i32 ChampionshipInstanceId
    15: championship.Chshp_Type Type = championship.Chshp_Type.CHSHPTYPE_NORMAL
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<ChampionshipMatchResult> ChampionshipMatchResults
    15: bool WashedOut  // the user is out of the championship
}
