// Fetches the brief record of another user.

namespace cpp clubsim.transport.getUserBriefBase

include "clientInfo.thrift"
include "userBriefInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  // The other user's id, not the sender's.
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: userBriefInfo.structUserBriefBase UserBriefBase
}
