// Buys an offer of the coupon shop.

namespace cpp clubsim.transport.buyLiQuanShopItem

include "clientInfo.thrift"
include "reward.thrift"

struct Request {
  5: clientInfo.structClientInfo ClientInfo,
  10: i32 UserId,
  // The offer's own UniqueID field.
  15: i32 UniqueID
}

struct Response {
  5: i8 Result,
  10: string Message,
  15: i32 UniqueID,
  20: reward.structRewards Items,
  // The coupons the purchase cost.
  25: i32 Price
}
