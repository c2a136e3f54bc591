// Sets the user's nickname.

namespace cpp clubsim.transport.setName

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: string Name
}

struct Response {
  1: i8 Result,
  2: string Message
}
