// One item of a refreshing shop.

namespace cpp clubsim.structs

include "rewardBrief.thrift"

// The currency of a price.
enum CurrencyType {
  Diamond = 1,
  Coin = 2
}

// One item of a refreshing shop's current offer.
struct structRefreshShopItem {
  1: i32 InstanceID,
  5: i32 UniqueID,
  10: rewardBrief.structRewardBrief Content,
  25: i32 Price,
  30: CurrencyType Currency,
  35: bool Purchased
}
