// Logs a returning user in and hands out a fresh game-server token.

namespace cpp clubsim.transport.autoLogin

include "clientInfo.thrift"

struct Request {
  1: i32 UserId,
  2: string PhoneNo,
  3: string Passwd,
  4: string GUID,
  15: string AccountToken,
  100: clientInfo.structClientInfo ClientInfo
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: i16 ServerId,
  10: string NewGameToken
}
