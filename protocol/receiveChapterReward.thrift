// Claims the pending chapter reward: one of three offered rewards.

namespace cpp clubsim.transport.receiveChapterReward

include "clientInfo.thrift"
include "reward.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i16 ChapterReward,
  // The picked reward: 0, 1 or 2.
  15: i8 ItemIndex
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: reward.structRewards Rewards
}
