// Exchanges reputation for an item of the reputation shop.

include "clientInfo.thrift"
include "reward.thrift"

namespace cpp clubsim.transport.changeReputation

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 ChangeId  // the Id of the shop item
}

struct Response {
    1: i8 Result
    2: string Message
    5: reward.structRewards Rewards
}
