// Binds a newly created club to an external account.

namespace cpp clubsim.transport.bindUser

include "clientInfo.thrift"

struct Request {
  1: i32 UserId,
  5: string GUID,
  10: i32 GType,
  15: string Token,
  100: clientInfo.structClientInfo ClientInfo
}

struct Response {
  1: i8 Result,
  2: string Message
}
