// The matches open to betting.

include "clientInfo.thrift"
include "gambling.thrift"

namespace cpp clubsim.transport.getGamblingMatchs

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: bool SimpleResult = false
}

struct Response {
    1: i8 Result
    2: string Message
    5: map<i8,list<gambling.GamblingMatch>> GamblingMatchList
    10: string RuleDesc
}
