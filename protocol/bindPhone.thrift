// Binds a phone number and password to the platform account.

namespace cpp clubsim.transport.bindPhone

include "clientInfo.thrift"

struct Request {
  5: string GUID,
  25: string PhoneNo,
  35: string Passwd,
  100: clientInfo.structClientInfo ClientInfo
}

struct Response {
  1: i8 Result,
  2: string Message
}
