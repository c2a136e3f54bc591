// The broadcast texts of the scrolling marquee: the standing list at login (IsGlobal
// true) or the current ones.

include "broadcasting.thrift"
include "clientInfo.thrift"

namespace cpp clubsim.transport.getBroadcasting

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: bool IsGlobal = false
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<broadcasting.ABroadcasting> BroadcastingList
}
