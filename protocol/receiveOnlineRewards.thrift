// Claims the reward of the current online-time step. Its answer has the wire form of the
// receiveTaskRewards response and is read with that record.

include "clientInfo.thrift"
include "reward.thrift"

namespace cpp clubsim.transport.receiveOnlineRewards

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    5: reward.structRewards Reward
}
