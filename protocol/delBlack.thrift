// Takes a user off the signed-in user's chat blacklist.

include "clientInfo.thrift"

namespace cpp clubsim.transport.delBlack

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 BlackId  // the user to take off the blacklist
}

struct Response {
    1: i8 Result
    2: string Message
}
