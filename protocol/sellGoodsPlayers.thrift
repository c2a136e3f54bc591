// Sells goods and player cards for coins.

namespace cpp clubsim.transport.sellGoodsPlayers

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  15: list<i32> Goods2Sell,
  20: list<i32> Players2Sell
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: i32 SoftMoney,
  15: list<i32> SoldPlayerIdList,
  20: map<i32, i8> PlayersState
}
