// Finds users by the text typed into the friend search box.

include "clientInfo.thrift"
include "userBriefInfo.thrift"

namespace cpp clubsim.transport.searchFriends

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: string SearchKey
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<userBriefInfo.structUserBriefBase> FoundPreFriends
}
