// Claims the reward of an announcement. Nothing in the client sends it.

include "clientInfo.thrift"
include "reward.thrift"

namespace cpp clubsim.transport.receiveAnnouncementReward

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 AnnouncementId
}

struct Response {
    1: i8 Result
    2: string Message
    5: reward.structRewards Rewards
}
