// The user's standing in the grade league: grade, group table, matches and past results.
// Result 1, 40 and 50 are regular answers.

include "clientInfo.thrift"
include "userBriefInfo.thrift"

namespace cpp clubsim.transport.userGradeLeague

struct GradeLeagueUserBrief {
    1: userBriefInfo.structUserBriefBase UserBriefBase
    10: i8 MatchCount
    20: i8 WinCount
    30: i8 LoseCount
    40: i8 DrawCount
    50: i16 GoalCount
    60: i16 ConcededGoalCount
    70: i16 GoalDiff
    80: i32 Score
    90: bool Challenged
    100: i32 Rank
}

struct GradeLeagueMatchLog {
    10: i32 OpponentUserId
    20: i32 MyGoalCount
    30: i32 OpGoalCount
    40: i32 ScoreChange
    50: bool IsHomeTeam
}

struct GradeLeagueGradeChangeLog {
    10: i32 Date
    20: i32 GradeId
    30: i32 Rank
    40: i8 GradeChange
    50: i32 NewGradeId
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: bool ClearGradeChangeFlag
    20: bool FetchLeaderboard
    30: bool FetchMatchLog
    40: bool FetchGradeChangeLog
}

struct Response {
    1: i8 Result
    2: string Message
    10: i32 GradeId
    11: i32 PrevGradeId
    12: i32 NextGradeId
    15: i8 GradeChange
    20: i32 GroupId
    30: list<GradeLeagueUserBrief> Leaderboard
    40: list<GradeLeagueMatchLog> MatchLogs
    50: list<GradeLeagueGradeChangeLog> GradeChangeLogs
    60: i32 Power
    70: i32 MaxPower
    80: double RouseEffect
}
