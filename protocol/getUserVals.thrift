// Fetches the counters, timers and flags that the hub screens show, with a fresh user record.

namespace cpp clubsim.transport.getUserVals

include "clientInfo.thrift"
include "userBriefInfo.thrift"
include "userbase.thrift"

// The user's badges, countdowns and feature flags; times are server seconds.
struct structUserVals {
  1: i32 HelpRemainTime,
  5: i32 FriendRequestCount,
  10: bool HasFriendsCallingHelp,
  15: i32 PvPAttackCount,
  16: i32 PvPBeAttackCount,
  17: i32 CreditRewardCount,
  20: i32 AnnouncementsRewardCount,
  21: i32 ChampionshipRewardCount,
  22: i32 GamblingRewardCount,
  25: userBriefInfo.structUserBriefBase LeadBoardTop1,
  30: i32 FriendsCount,
  35: i8 BoostCountIHave,
  36: i8 BoostSlotCountIhave,
  40: i8 TrainRoomStatus,
  50: i16 MailCount,
  55: i32 OnlineRewardCanRecieveTime,
  56: i8 OnlineRewardIndex,
  60: i32 CreditEndTime,
  // Gift id to its claim window: element 0 the start, element 1 the end.
  65: map<i32, list<i32>> EnergyGiftTime,
  70: bool isShowGirlActive = false,
  80: i16 WipeOutCount,
  90: i16 NewQuestCount,
  100: i16 DoneQuestCount,
  // Orders still due, each with the keys "OrderGUID" and "Receipt".
  110: list<map<string, string>> OrdersNeedReceive,
  // Leaderboard caption to the board's top user.
  120: map<string, userBriefInfo.structUserBriefBase> LeadBoardTop1List,
  130: i16 curBuySoftHardCost,
  131: i16 curBuySoftGot,
  132: i32 curNewBuySoftGot,
  140: bool isCDKEYActive = false,
  141: bool isGamblingActive = false,
  142: bool isGamblingBonusActive = false
}

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  2: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: structUserVals UserVals,
  10: userbase.Userbase UserBase
}
