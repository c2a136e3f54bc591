// Buys back the day's sweeps for diamonds.

namespace cpp clubsim.transport.refreshWipeOutCount

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  2: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message
}
