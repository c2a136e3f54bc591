// The entries of the user's booster list, one per slot.

include "booster.thrift"
include "clientInfo.thrift"

namespace cpp clubsim.transport.getBoosters

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<booster.Booster> Boosters
}
