// One PvP match with the teams and the computed match needed to replay it.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getPvPMatchDetail

struct structPvPMatchDetail {
    1: i32 Id
    45: binary opTeam  // an encoded Userteam
    50: binary myTeam  // an encoded Userteam
    55: binary playback  // an encoded GameResult
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 PvPMatchId
}

struct Response {
    1: i8 Result
    2: string Message
    10: structPvPMatchDetail PvPMatchDetail
}
