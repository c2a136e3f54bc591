// Short records of other users, cards and goods, and the user detail that bundles them.

namespace cpp clubsim.structs

include "RankDef.thrift"
include "goods.thrift"

// Another user as lists show them.
struct structUserBriefBase {
  1: i32 Id,
  10: string Name = "",
  12: i8 VIP = 0,
  15: i16 Level = 1,
  30: i32 SoftMoney = 0,
  35: i32 Fans = 1000,
  36: i16 LastNormalId = 0,
  37: i16 LastHardId = 0,
  38: i32 ReputationRank = -1,
  39: string Profile = "",
  // Declared before GuildId; the wire order is by id all the same.
  41: i32 AvatarId,
  40: i32 GuildId,
  45: string GuildName,
  50: i32 GuildFans,
  55: i32 cpInstanceId = -1,
  60: i32 Credit,
  65: i32 LeftMatchCount,
  70: i32 IsOnline
}

// A card reduced to its ids, name, ranks and picture.
struct structPlayerBrief {
  1: i32 UniqueID,
  2: i32 PlayerId,
  4: string Name,
  30: RankDef.RankDef RankMax,
  32: RankDef.RankDef Rank,
  35: string Profile
}

// A goods entry reduced to its ids, name, rank, picture and quantity.
struct structGoodsBrief {
  1: i32 Id,
  2: i32 UniqueID,
  5: string Name,
  6: goods.CategoryType Category,
  10: i8 Rank,
  15: i32 DropOut = -127,
  16: string Profile,
  20: i32 Quantity = 1
}

// A blacklisted user.
struct structBlackBrief {
  1: i32 Id,
  10: string Name,
  39: string Profile = "",
  41: i32 AvatarId
}

// Another user's brief with that user's line-up of card briefs and goods.
struct UserBriefInfo {
  1: structUserBriefBase UserBriefBase,
  4: i16 TeamFormationId,
  5: map<i16,structPlayerBrief> UserPlayersBrief,
  10: map<i32,structGoodsBrief> UserGoodsBrief,
  15: map<i8,map<i32,goods.Goods>> UserRankGoods
}
