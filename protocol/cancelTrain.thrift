// Stops a running training.

namespace cpp clubsim.transport.cancelTrain

include "clientInfo.thrift"
include "trainRoomItem.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  // The room's position in the room list.
  10: i8 RoomId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: trainRoomItem.structTrainRoomItem ThisTrainRoom
}
