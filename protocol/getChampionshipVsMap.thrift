// The knock-out bracket of one season of a championship.

include "championship.thrift"
include "clientInfo.thrift"

namespace cpp clubsim.transport.getChampionshipVsMap

struct ChampionshipVsInfo {
    2: i32 UserId
    4: string UserName
    5: string UserProfile  // avatar picture, or the guild's emblem in a guild championship
    10: i16 Position
    12: i16 CalcRound
    14: i8 Score
    16: i32 MatchId
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    6: i32 GuildId = -1
    10: i32 ChampionshipId
    20: i16 Season
    25: championship.Chshp_Type Type = championship.Chshp_Type.CHSHPTYPE_NORMAL
}

struct Response {
    1: i8 Result
    2: string Message
    10: map<i32,ChampionshipVsInfo> ChampionshipVsMap  // keyed by bracket position
}
