// Changes the password of the phone login.

namespace cpp clubsim.transport.modifyPhonePwd

include "clientInfo.thrift"

struct Request {
  25: string PhoneNo,
  35: string OldPwd,
  45: string NewPwd,
  100: clientInfo.structClientInfo ClientInfo
}

struct Response {
  1: i8 Result,
  2: string Message
}
