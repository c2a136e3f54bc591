// Loads the card collection.

namespace cpp clubsim.transport.getIllustrated2

include "clientInfo.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: map<i32, Player.Player> Players
}
