// One payment plan (month card).

namespace cpp clubsim.structs

include "rewardBrief.thrift"

// One payment plan (month card) with its special offer and offer.
struct structPaymentPlanBrief {
  10: string AppleKey,
  20: i32 Cost,
  30: string Title,
  35: i32 HardValue,
  40: rewardBrief.structRewardBrief SpecialOffer,
  50: rewardBrief.structRewardBrief Offer,
  60: i16 DayCount,
  70: string Brief
}
