// The system notices shown after login. The response is also kept in a save file, which
// depends on its field ids and types; the request carries UserId as field 2.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getSystemNotice

struct NoticeColor {
    1: i32 Color  // 0xRRGGBB
    2: string Content  // a vertical bar marks a line break
}

struct SystemNotice {
    10: NoticeColor Title
    20: NoticeColor Contents
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    2: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    5: list<SystemNotice> SystemNotices
}
