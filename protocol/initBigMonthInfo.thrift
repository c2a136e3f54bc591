// Loads the state and rewards of the user's big month card.

namespace cpp clubsim.transport.initBigMonthInfo

include "clientInfo.thrift"
include "paymentPlanBrief.thrift"
include "rewardBrief.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

// This answer carries its message at id 5.
struct Response {
  1: i8 Result,
  5: string Message,
  10: i32 LeftDays,
  // 1 while today's daily rewards can still be claimed.
  15: i32 IsTodayEnable,
  20: paymentPlanBrief.structPaymentPlanBrief MonthBrief,
  25: rewardBrief.structRewardBrief FirstItems,
  30: rewardBrief.structRewardBrief DayItems
}
