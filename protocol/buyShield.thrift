// Buys a PvP protection shield for diamonds.

namespace cpp clubsim.transport.buyShield

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i8 ShieldId
}

struct Response {
  1: i8 Result,
  2: string Message,
  // The new end of the protection, on the server clock.
  5: i32 ShieldTime
}
