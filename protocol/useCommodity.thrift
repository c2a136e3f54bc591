// Uses a commodity from the bag a number of times.

namespace cpp clubsim.transport.useCommodity

include "clientInfo.thrift"
include "reward.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 GoodsId,
  15: i32 useCount
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: reward.structRewards Rewards
}
