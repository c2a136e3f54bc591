// Buys a pack of stimulant for diamonds.

namespace cpp clubsim.transport.buyStimulant

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message
}
