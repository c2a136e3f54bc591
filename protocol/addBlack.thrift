// Puts another user on the signed-in user's chat blacklist.

include "clientInfo.thrift"

namespace cpp clubsim.transport.addBlack

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 BlackId  // the user to blacklist
}

struct Response {
    1: i8 Result
    2: string Message
}
