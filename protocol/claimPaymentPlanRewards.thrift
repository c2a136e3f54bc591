// Claims a payment plan's day reward or its one-time special offer.

namespace cpp clubsim.transport.claimPaymentPlanRewards

include "clientInfo.thrift"
include "reward.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i8 Type,
  20: bool SpecialOffer,
  // Always the opposite of SpecialOffer.
  30: bool Offer
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: reward.structRewards Rewards
}
