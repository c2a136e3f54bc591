// Refreshes the user record while the game runs.

namespace cpp clubsim.transport.getUserBase

include "clientInfo.thrift"
include "userbase.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: userbase.Userbase UserBase
}
