// Asks for a suggested random nickname.

namespace cpp clubsim.transport.randName

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: string Name
}
