// What each gift gives, keyed by task id.

include "clientInfo.thrift"
include "rewardBrief.thrift"

namespace cpp clubsim.transport.getTaskRewards

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    5: map<i32,list<rewardBrief.structRewardBrief>> AllTasksRewardsList
}
