// Fetches another user's line-up as brief cards.

namespace cpp clubsim.transport.getUserBriefPlayers

include "clientInfo.thrift"
include "userBriefInfo.thrift"

// Which of the user's teams is asked for.
enum BRIEF_TEAM_TYPE {
  BTT_CURRENT_TEAM = 0,
  BTT_CHAMPION_TEAM = 1
}

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  // The other user's id, not the sender's.
  5: i32 UserId,
  10: BRIEF_TEAM_TYPE BriefTeamType = BRIEF_TEAM_TYPE.BTT_CURRENT_TEAM,
  15: i32 CpInstanceId = 0
}

struct Response {
  1: i8 Result,
  2: string Message,
  9: i16 TeamFormationId,
  // Position number to the card placed there.
  10: map<i16, userBriefInfo.structPlayerBrief> PlayersBriefDict
}
