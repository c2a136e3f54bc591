// Starts normal or heavy training of the card chosen for a room.

namespace cpp clubsim.transport.startTrainroom

include "clientInfo.thrift"
include "trainRoomItem.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  // The room's position in the room list.
  10: i8 RoomId,
  15: trainRoomItem.TRAIN_MODE TrainMode,
  20: i32 PlayerId
}

struct Response {
  1: i8 Result,
  2: string Message,
  20: map<i32, i8> PlayersState
}
