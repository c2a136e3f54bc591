// Sets the user's avatar.

namespace cpp clubsim.transport.setAvatar

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 AvatarId
}

struct Response {
  1: i8 Result,
  2: string Message
}
