// Advances a card with material cards.

namespace cpp clubsim.transport.advance

include "clientInfo.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 TargetPlayerId,
  // One material card per slot, in slot order.
  15: list<i32> SourcePlayersIdList
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: i32 SoftMoney,
  6: i32 Crystal,
  10: map<i32, i8> PlayersState,
  15: Player.Player AdvancedPlayer
}
