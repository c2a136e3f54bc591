// Buys a formation for diamonds.

namespace cpp clubsim.transport.buyFormation

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 FormationId
}

struct Response {
  1: i8 Result,
  2: string Message
}
