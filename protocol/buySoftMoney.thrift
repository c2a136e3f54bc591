// Buys coins for diamonds; a purchase may turn out critical and multiply the coins.

namespace cpp clubsim.transport.buySoftMoney

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: bool isCritical,
  6: i16 thisHardCost,
  7: i16 thisSoftGot,
  8: i32 thisNewSoftGot,
  10: i16 nextHardCost,
  11: i16 nextSoftGot,
  12: i32 nextNewSoftGot,
  // The critical multiplier; 1 when the answer does not carry it.
  15: i8 CritNum = 1
}
