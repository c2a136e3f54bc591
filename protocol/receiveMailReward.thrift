// Claims the reward attached to one mail.

include "clientInfo.thrift"
include "reward.thrift"

namespace cpp clubsim.transport.receiveMailReward

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 MailId
}

struct Response {
    1: i8 Result
    2: string Message
    5: reward.structRewards Reward
}
