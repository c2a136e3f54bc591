// Lists the offers of the points shop.

namespace cpp clubsim.transport.jifenShop

include "clientInfo.thrift"
include "jifenShopItem.thrift"

struct Request {
  5: clientInfo.structClientInfo ClientInfo,
  10: i32 UserId
}

struct Response {
  5: i8 Result,
  10: string Message,
  // The key of an offer is what the purchase names.
  15: map<i32, jifenShopItem.structjifenShopItem> Items
}
