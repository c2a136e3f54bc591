// Asks which phone number, if any, is bound to the platform account.

namespace cpp clubsim.transport.getPhoneByUUID

include "clientInfo.thrift"

struct Request {
  5: string GUID,
  100: clientInfo.structClientInfo ClientInfo
}

struct Response {
  1: i8 Result,
  2: string Message,
  // Empty when no phone is bound.
  25: string PhoneNo
}
