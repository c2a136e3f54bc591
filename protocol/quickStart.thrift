// Creates a new club on a chosen game server.

namespace cpp clubsim.transport.quickStart

include "clientInfo.thrift"

struct Request {
  1: i16 ServerId,
  // The platform user id.
  5: string UUID,
  100: clientInfo.structClientInfo ClientInfo
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: i32 UserId,
  10: string NewGameToken,
  11: string AccountToken
}
