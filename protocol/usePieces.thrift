// Exchanges fragment goods for player cards.

namespace cpp clubsim.transport.usePieces

include "clientInfo.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: list<i32> GoodsIdList
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: map<i32, Player.Player> PlayersGot,
  // Goods id to the count consumed.
  6: map<i32, i16> Goods2Remove,
  10: i32 Joker
}
