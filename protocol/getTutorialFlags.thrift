// Reads the user's tutorial flags. No screen sends it.

namespace cpp clubsim.transport.getTutorialFlags

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: string TutorialFlags
}
