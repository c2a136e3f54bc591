// Claims the rewards of confirmed achievements.

include "clientInfo.thrift"
include "userbase.thrift"

namespace cpp clubsim.transport.getAchievementReward

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 AchievementId  // 0 claims every claimable achievement
}

struct Response {
    1: i8 Result
    2: string Message
    5: userbase.Userbase UserBase
    10: list<i32> AchievementIdList
}
