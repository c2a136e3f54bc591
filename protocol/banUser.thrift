// Cancels the player's account for good.

namespace cpp clubsim.transport.banUser

include "clientInfo.thrift"

struct Request {
  1: i32 UserId = -1,
  5: string GUID,
  10: i32 GType,
  15: string Token,
  100: clientInfo.structClientInfo ClientInfo
}

struct Response {
  1: i8 Result,
  2: string Message
}
