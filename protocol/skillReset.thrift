// Re-rolls a card's skills, keeping the locked slots.

namespace cpp clubsim.transport.skillReset

include "clientInfo.thrift"
include "Player.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 TargetPlayerId,
  // Locked skill slots, ascending.
  15: list<i8> LockedSkillIdList
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: Player.Player PlayerWithNewSkills,
  20: map<i32, i8> PlayersState
}
