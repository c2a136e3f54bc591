// Claims the big month card's rewards: today's, or those of the purchase.

namespace cpp clubsim.transport.claimBigMonthRewards

include "clientInfo.thrift"
include "reward.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  // 0 today's daily rewards, 1 the rewards of the purchase.
  10: i8 PrizeType
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: reward.structRewards Rewards
}
