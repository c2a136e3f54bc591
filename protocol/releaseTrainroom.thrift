// Takes the trained card out of its room.

namespace cpp clubsim.transport.releaseTrainroom

include "clientInfo.thrift"
include "trainRoomItem.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  // The room's position in the room list.
  10: i8 RoomId
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: trainRoomItem.structTrainRoomItem ThisTrainRoom,
  // The released card by PlayerId.
  10: map<i32, Player.Player> ThisPlayer,
  20: map<i32, i8> PlayersState
}
