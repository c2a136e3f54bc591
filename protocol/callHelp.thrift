// Calls the friends for help. The same records serve the help-remaining-time call, which
// has none of its own and asks only for LeftTime.

include "clientInfo.thrift"

namespace cpp clubsim.transport.callHelp

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: i32 LeftTime  // seconds until the user may call again; below 1 means now
}
