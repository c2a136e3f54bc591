// Buys an offer of a refreshing shop.

namespace cpp clubsim.transport.buyRefreshItem

include "clientInfo.thrift"
include "reward.thrift"
include "refreshShopItem.thrift"

struct Request {
  5: clientInfo.structClientInfo ClientInfo,
  10: i32 UserId,
  // The offer's key in the shop's list.
  15: i32 InstanceID
}

struct Response {
  5: i8 Result,
  10: string Message,
  15: i32 InstanceID,
  20: reward.structRewards Items,
  25: i32 Price,
  30: refreshShopItem.CurrencyType Currency
}
