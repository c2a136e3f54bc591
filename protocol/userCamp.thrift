// The user's own camp state and its actions (joining a camp, clearing the cool-down).

include "campUserInfo.thrift"
include "clientInfo.thrift"
include "option.thrift"
include "userteam.thrift"

namespace cpp clubsim.transport.userCamp

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: option.OptI32 OptNewCampId
    20: bool ClearCDTime
}

struct Response {
    1: i8 Result
    2: string Message
    10: i32 CampId
    20: i32 CampRank
    30: i32 Score
    40: i32 CDTime
    41: i32 ClearCDCost
    50: i32 WinCount
    60: i32 LoseCount
    65: i32 RouseCost
    70: bool CampRewardsAvailable
    80: bool CampRewardsReceived
    90: i32 MinScoreToGetRewards
    95: string CountGiftHint
    100: map<i32,double> VIPClearCDDiscountMap
    105: userteam.Userteam OPTeam
    110: campUserInfo.structCampUserInfo OPCampUserInfo
    115: i32 myWinScore
    116: i32 myLoseScore
}
