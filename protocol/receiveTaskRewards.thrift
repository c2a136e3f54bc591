// Claims one gift. The online-time reward's answer is read with this response too.

include "clientInfo.thrift"
include "reward.thrift"

namespace cpp clubsim.transport.receiveTaskRewards

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 TaskId
}

struct Response {
    1: i8 Result
    2: string Message
    5: reward.structRewards Rewards
}
