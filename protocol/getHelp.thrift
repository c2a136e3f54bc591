// The text of one help page.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getHelp

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 PageId  // the tag of the pressed help button
    20: string PageName
}

struct Response {
    1: i8 Result
    2: string Message
    10: string HelpString
}
