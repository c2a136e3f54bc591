// The user's mailbox.

include "clientInfo.thrift"
include "mail.thrift"

namespace cpp clubsim.transport.getMails

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<mail.AMail> MailList
}
