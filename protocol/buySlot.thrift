// Unlocks a friend-booster slot.

namespace cpp clubsim.transport.buySlot

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  // Counted from 0.
  10: i8 Slot
}

struct Response {
  1: i8 Result,
  2: string Message
}
