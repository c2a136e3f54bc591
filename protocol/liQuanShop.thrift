// Lists the offers of the coupon shop.

namespace cpp clubsim.transport.liQuanShop

include "clientInfo.thrift"
include "liQuanShopItem.thrift"

struct Request {
  5: clientInfo.structClientInfo ClientInfo,
  10: i32 UserId
}

struct Response {
  5: i8 Result,
  10: string Message,
  15: map<i32, liQuanShopItem.structliQuanShopItem> Items
}
