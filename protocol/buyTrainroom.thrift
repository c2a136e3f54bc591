// Unlocks the next locked training room.

namespace cpp clubsim.transport.buyTrainroom

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message
}
