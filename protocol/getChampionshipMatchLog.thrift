// One bracket match with the teams and the computed match needed to replay it.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getChampionshipMatchLog

struct structChampionshipMatchLog {
    1: i32 Id
    5: i32 UserId0
    10: string UserName0
    11: string UserProfile0
    15: i32 UserId1
    20: string UserName1
    21: string UserProfile1
    25: i8 Score0
    26: i8 Score1
    45: binary UserTeam0  // an encoded Userteam, side 0
    50: binary UserTeam1  // an encoded Userteam, side 1
    55: binary Playback  // an encoded GameResult
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    6: i32 GuildId = -1
    10: i32 MatchId
}

struct Response {
    1: i8 Result
    2: string Message
    10: structChampionshipMatchLog ChampionshipMatchLog
}
