// One item of the points shop.

namespace cpp clubsim.structs

include "rewardBrief.thrift"

// One item of the points shop.
struct structjifenShopItem {
  5: i32 UniqueID,
  10: rewardBrief.structRewardBrief Content,
  25: i32 Price
}
