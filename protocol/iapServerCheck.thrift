// The order and receipt of a platform purchase. Never a call of its own: AppleRequest travels
// inside the purchase check.

namespace cpp clubsim.transport.iapServerCheck

include "clientInfo.thrift"

// One paid order and its receipt.
struct AppleRequest {
  5: i32 UserId,
  10: string Receipt,
  15: string OrderGUID,
  // Sent at its defaults; the header travels in the enclosing request.
  100: clientInfo.structClientInfo ClientInfo
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: string ProductId
}
