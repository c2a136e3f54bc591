// Fetches the server's configuration record, unless the locally kept copy is current.

namespace cpp clubsim.transport.getGlobalVals

include "clientInfo.thrift"
include "globalVals.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  2: i32 UserId,
  // MD5 of the kept configuration copy in lowercase hex; empty when there is none.
  5: string ClientMD5
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: globalVals.structGlobalVals GlobalVals
}
