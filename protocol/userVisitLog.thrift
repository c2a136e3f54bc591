// Logs a step of a user's start on the login server. No screen sends it.

namespace cpp clubsim.transport.userVisitLog

include "clientInfo.thrift"

struct Request {
  1: i32 UserId,
  100: clientInfo.structClientInfo ClientInfo,
  200: string UUID,
  300: i32 Step,
  400: string Comment
}

struct Response {
  1: i8 Result,
  2: string Message
}
