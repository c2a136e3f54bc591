// Toggles a card's lock.

namespace cpp clubsim.transport.lockUnlockPlayer

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 PlayerId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: map<i32, i8> PlayersState
}
