// Asks whether the big month card has something to claim, for the main menu's red dot.

namespace cpp clubsim.transport.queryBigMonthStatus

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: i32 IsEnable
}
