// Sets the user's stakes on one match; the stakes are totals, not increments.

include "clientInfo.thrift"

namespace cpp clubsim.transport.bidGambling

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 GamblingMatchId
    15: i32 AWin
    16: i32 BWin
    17: i32 Draw
    20: i32 GamblingMoneyHave
}

struct Response {
    1: i8 Result
    2: string Message
    10: i32 GamblingMoneyCost
}
