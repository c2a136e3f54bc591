// Marks the user's mails as read; the request names no mail.

include "clientInfo.thrift"

namespace cpp clubsim.transport.readMail

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
}
