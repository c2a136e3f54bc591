// The grades of the grade league, the rule texts and the times of the next phase change.

include "clientInfo.thrift"
include "rewardBrief.thrift"

namespace cpp clubsim.transport.getGradeLeagues

struct GradeLeague {
    1: i32 GradeId
    10: string Name
    20: string Icon
    30: string UpgradeHint
    40: string DowngradeHint
    50: map<i32,rewardBrief.structRewardBrief> Rewards  // each key opens a band of ranks up to the next key
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: map<i32,GradeLeague> GradeLeagues
    15: string GradeLeagueFullRules  // a vertical bar marks a line break
    20: string GradeLeagueRules
    30: string CollectPowerRules
    40: string RewardRules
    50: string BestRecordRewardRules
    60: string RouseHint
    70: i32 NextStartTime
    80: i32 NextEndTime
}
