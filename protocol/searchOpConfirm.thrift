// Confirms the opponent found by searchOpponent. The call has no response record.

include "clientInfo.thrift"

namespace cpp clubsim.transport.searchOpConfirm

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}
