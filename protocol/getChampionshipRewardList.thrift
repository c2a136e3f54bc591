// The user's championship rewards, received or not.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getChampionshipRewardList

struct ChampionshipReward {
    1: i32 ctId
    2: string CIcon
    5: string Name
    10: string Stage
    15: i32 HardMoney
    20: bool Received
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<ChampionshipReward> RewardsList
}
