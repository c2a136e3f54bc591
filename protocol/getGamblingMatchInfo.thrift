// The user's current stakes, keyed by match id.

include "clientInfo.thrift"
include "gambling.thrift"

namespace cpp clubsim.transport.getGamblingMatchInfo

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    5: map<i32,gambling.UserGamblingMatchInfo> GamblingMatchInfoDic
}
