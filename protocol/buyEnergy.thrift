// Buys energy for diamonds.

namespace cpp clubsim.transport.buyEnergy

include "clientInfo.thrift"
include "userbase.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: userbase.Userbase UserBase
}
