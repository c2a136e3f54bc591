// Lists the user's training rooms.

namespace cpp clubsim.transport.getTrainroom

include "clientInfo.thrift"
include "trainRoomItem.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  // Every room in display order; a room's RoomId is its position here.
  10: list<trainRoomItem.structTrainRoomItem> AllTrainRoom,
  15: map<i32, Player.Player> UpdatedPlayers,
  20: map<i32, i8> PlayersState,
  25: i32 CurServerTime
}
