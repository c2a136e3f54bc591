// Upgrades the skill in one skill slot of a card.

namespace cpp clubsim.transport.skillUp

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 TargetPlayerId,
  // The skill slot, 0 to 4, not the skill's own id.
  15: i8 SkillId
}

struct Response {
  1: i8 Result,
  2: string Message,
  20: map<i32, i8> PlayersState
}
