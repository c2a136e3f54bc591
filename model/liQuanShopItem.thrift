// One item of the coupon shop.

namespace cpp clubsim.structs

include "rewardBrief.thrift"

// One item of the coupon shop.
struct structliQuanShopItem {
  5: i32 UniqueID,
  10: rewardBrief.structRewardBrief Content,
  25: i32 Price
}
