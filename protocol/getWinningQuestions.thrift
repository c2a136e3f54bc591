// The user's quiz sheet.

include "clientInfo.thrift"
include "winningQuestion.thrift"

namespace cpp clubsim.transport.getWinningQuestions

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 SheetType
}

struct Response {
    1: i8 Result
    2: string Message
    5: winningQuestion.structSheet Sheet
}
