// Finds the story stage where a wanted item drops.

namespace cpp clubsim.transport.getTargetClub

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 PieceUniqueId
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: i32 targetClubId,
  // The stage's game mode: 0 normal, 1 hard, 2 event.
  10: i8 clubMode
}
