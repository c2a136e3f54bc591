// Fetches a user's squad. No screen sends it.

namespace cpp clubsim.transport.getUserTeam

include "clientInfo.thrift"
include "userteam.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: bool Rouse
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: userteam.Userteam UserTeam
}
