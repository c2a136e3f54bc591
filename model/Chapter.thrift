// Story chapters and their stages.

namespace cpp clubsim.structs

include "Player.thrift"
include "goods.thrift"

// One stage of a chapter.
struct clubInfo {
  1: i32 Id,
  2: string Name,
  4: string StageName,
  5: i8 Stars,
  10: i8 DailyCount,
  15: i8 DailyLimit
}

// One chapter: its stages and its full-star reward.
struct ChapterInfo {
  1: i32 Id,
  2: string Name,
  3: string Description,
  4: list<clubInfo> ClubList,
  10: list<Player.Player> RewardPlayerList,
  11: list<goods.Goods> RewardGoodsList,
  15: i32 RewardHardMoney,
  16: bool RewardHardMoneyReceived
}
