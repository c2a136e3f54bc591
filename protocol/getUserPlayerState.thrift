// Fetches the state flags of the user's cards.

namespace cpp clubsim.transport.getUserPlayerState

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: map<i32, i8> PlayersState
}
