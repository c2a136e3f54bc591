// Lists or renews the offers of a refreshing shop.

namespace cpp clubsim.transport.refreshShop

include "clientInfo.thrift"
include "refreshShopItem.thrift"

// Which refreshing shop.
enum RefreshShopType {
  RefreshShopNormal = 1,
  RefreshShopVIP = 2,
  RefreshShopPVP = 3
}

// How the offers are renewed: on the shop's schedule or by a paid refresh.
enum RefreshType {
  RefreshAuto = 1,
  RefreshManual = 2
}

// The fields named RefreshType are declared through this alias: a member spelled like its own
// enumeration type, declared with that type's plain name, changes that name's meaning inside the
// generated class, which the C++ compiler refuses. The field's type stays RefreshType::type.
typedef RefreshType RefreshTypeValue

struct Request {
  5: clientInfo.structClientInfo ClientInfo,
  10: i32 UserId,
  15: RefreshShopType ShopType,
  20: RefreshTypeValue RefreshType
}

struct Response {
  5: i8 Result,
  10: string Message,
  11: RefreshTypeValue RefreshType,
  12: RefreshShopType ShopType,
  15: map<i32, refreshShopItem.structRefreshShopItem> Items,
  // The next automatic refresh, on the server clock.
  20: i32 RefreshTime,
  25: i32 RefreshPrice,
  30: refreshShopItem.CurrencyType Currency
}
