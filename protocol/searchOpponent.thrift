// Finds a PvP opponent and what a win or a defeat against it is worth.

include "clientInfo.thrift"
include "userBriefInfo.thrift"

namespace cpp clubsim.transport.searchOpponent

enum FansMoney {
    FANS = 0
    MONEY = 1
}

enum WinLose {
    WIN = 0
    LOSE = 1
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    5: userBriefInfo.UserBriefInfo opponentBriefInfo
    10: map<WinLose,map<FansMoney,i32>> myWinLoseInfo
}
