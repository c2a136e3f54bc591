// Picks one face-down grade-league reward card.

namespace cpp clubsim.transport.drawRewardCard

include "clientInfo.thrift"
include "reward.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  2: i32 UserId,
  10: i32 CardBatch,
  // The number of this pick, 1 to 6.
  11: i8 DrawIndex
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: i8 DrawIndex,
  10: reward.structRewards Rewards
}
