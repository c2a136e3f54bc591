// Receives the periodic reputation income of the user's ladder rank.

include "clientInfo.thrift"

namespace cpp clubsim.transport.receiveReputation

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    5: i16 ReputationGot
}
