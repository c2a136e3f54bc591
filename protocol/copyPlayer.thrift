// Clones a card for universal fragments.

namespace cpp clubsim.transport.copyPlayer

include "clientInfo.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 UniqueID
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: Player.Player PlayerGot,
  10: i32 Joker
}
