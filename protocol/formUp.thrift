// Raises a card's form with stimulant.

namespace cpp clubsim.transport.formUp

include "clientInfo.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 TargetPlayerId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: Player.Player PlayerWithNewForm,
  20: i32 StimulantLeft = 0
}
