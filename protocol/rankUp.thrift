// Ranks a card up with a five-piece kit.

namespace cpp clubsim.transport.rankUp

include "clientInfo.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 TargetPlayerId,
  // The five kit items' bag keys, in slot order.
  15: list<i32> SourceGoodsIdList,
  100: i8 Cheat = 0
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: i32 SoftMoney,
  10: map<i32, i8> PlayersState,
  15: Player.Player RankupPlayer
}
