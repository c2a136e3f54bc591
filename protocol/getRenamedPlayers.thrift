// Fetches the names that the user chose for players.

namespace cpp clubsim.transport.getRenamedPlayers

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  // Keyed by the player's UniqueID.
  5: map<i32, string> PlayerList
}
