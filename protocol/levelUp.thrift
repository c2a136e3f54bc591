// Levels a card up by feeding it other cards and items.

namespace cpp clubsim.transport.levelUp

include "clientInfo.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 TargetPlayerId,
  15: list<i32> SourcePlayerIdList,
  20: list<i32> SourceGoodsIdList,
  100: i8 Cheat = 0
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: i32 SoftMoney,
  // The changed cards by PlayerId.
  10: map<i32, Player.Player> UpdatedPlayer,
  15: list<i32> UsedPlayerIdList,
  20: map<i32, i8> PlayersState
}
