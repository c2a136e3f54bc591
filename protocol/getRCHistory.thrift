// How often the user has exchanged each item of the reputation shop.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getRCHistory

struct RCHistoryItem {
    1: i8 Id
    5: i32 TotalCount
    6: i32 DailyCount
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    5: map<i8,RCHistoryItem> RCHistory  // keyed by the shop item's Id as a byte
}
