// Puts one of the user's players forward for a position of the guild team.

include "clientInfo.thrift"

namespace cpp clubsim.transport.recommendGuildPlayer

enum RECOMMEND_RESULT {
    RECOMMEND = 1
    REMOVE = 0
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 PlayerId
    12: i16 PositionId
    15: i32 GuildId
    20: RECOMMEND_RESULT RecommendResult
}

struct Response {
    1: i8 Result
    2: string Message
    10: map<i32,i8> PlayersState  // player card id to its PLAYER_STATE bits
}
