// Fetches the six reward cards of a grade-league match and the price of each pick.

namespace cpp clubsim.transport.getRewardCard

include "clientInfo.thrift"
include "rewardBrief.thrift"

// The reward shown on one card of the batch.
struct RewardCard {
  1: rewardBrief.structRewardBrief Rewards
}

// The price of one pick.
struct DrawCardCost {
  // The pick this entry prices, 1 to 6.
  1: i8 DrawIndex,
  2: i32 SoftCost,
  3: i32 HardCost
}

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  2: i32 UserId,
  10: i32 CardBatch
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: list<RewardCard> RewardCards,
  10: list<DrawCardCost> DrawCardCosts
}
