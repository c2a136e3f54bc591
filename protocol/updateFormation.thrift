// Saves an edited line-up and/or the choice of the current formation.

namespace cpp clubsim.transport.updateFormation

include "clientInfo.thrift"
include "TeamFormation.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  // 0 when the formation choice is unchanged.
  6: i32 CurrentFormationId,
  // A default line-up when the line-up is unchanged.
  10: TeamFormation.TeamFormation Formation,
  15: TeamFormation.FORMATION_TYPE FormationType
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: map<i32, i8> PlayersState
}
