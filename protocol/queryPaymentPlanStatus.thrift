// Loads the user's active payment plans (the month card).

namespace cpp clubsim.transport.queryPaymentPlanStatus

include "clientInfo.thrift"

// One active payment plan of the user.
struct PaymentPlanStatus {
  10: i8 Type,
  20: bool SpecialOfferAvailable,
  // One entry per day: 0 not claimable, 1 claimable, 2 claimed, 3 marked and not claimable.
  30: list<i8> OfferStatus
}

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: list<PaymentPlanStatus> StatusList
}
