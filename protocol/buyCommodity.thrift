// Buys items of the item shop for diamonds.

namespace cpp clubsim.transport.buyCommodity

include "clientInfo.thrift"
include "reward.thrift"
include "userbase.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 CommodityId,
  15: i32 buyCount
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: reward.structRewards CommodityGot,
  15: userbase.Userbase newUserBase
}
