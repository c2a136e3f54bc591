// Tells for which diamond packs the first-purchase bonus is still open.

namespace cpp clubsim.transport.getPaymentRewardStatus

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  // Product id to whether its first-purchase bonus is still open.
  10: map<string, bool> StatusPerProduct
}
