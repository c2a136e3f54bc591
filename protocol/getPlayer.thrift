// Fetches the full card of a player at a given rank, for a preview.

namespace cpp clubsim.transport.getPlayer

include "clientInfo.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UniqueId,
  10: i32 Rank
}

struct Response {
  1: i8 Result,
  2: string Message,
  // The requested card is the entry with key 0.
  10: map<i32, Player.Player> Players
}
