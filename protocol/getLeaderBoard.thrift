// One leaderboard: users ranked as players, by PvP credit or by reputation, or guilds.

include "clientInfo.thrift"
include "guild.thrift"
include "userBriefInfo.thrift"

namespace cpp clubsim.transport.getLeaderBoard

enum LeadBoardDef {
    PLAYER = 0
    GUILD = 1
    TOP_PLAYER = 2
    CREDIT = 3
    REPUTATION = 4
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: LeadBoardDef LeadBoardType
}

struct Response {
    1: i8 Result
    2: string Message
    5: map<i8,userBriefInfo.structUserBriefBase> userLeadBoardList  // keyed by board position
    6: list<guild.structGuildBase> guildLeadBoardList
    10: i32 MyPos
}
