// The counts behind the notice centre's red dots.

include "clientInfo.thrift"

namespace cpp clubsim.transport.getNoticeCount

struct structNoticeCount {
    1: i16 AnnouncementsRewardCount
    5: i16 PvPBeAttackCount
    6: i16 PvPAttackCount
    10: i16 ChampionshipRewardCount
    20: i16 MailCount
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: structNoticeCount NoticeCount
}
