// The reward bundle in which rewards are listed before they are earned.

namespace cpp clubsim.structs

include "userBriefInfo.thrift"

// Rewards as they are listed in advance, with a VIP doubling level per part: 1 to 98 marks the part, any other value (99 by default) marks nothing.
struct structRewardBrief {
  1: i32 SoftMoney = 0,
  2: i32 Crystal = 0,
  3: i32 SkillDrug = 0,
  4: i32 SkillLocker = 0,
  5: i32 HardMoney = 0,
  6: i32 Stimulant = 0,
  7: i16 Energy = 0,
  8: i32 BallSoul = 0,
  9: i32 Joker = 0,
  10: list<userBriefInfo.structPlayerBrief> Players,
  11: i8 VIP = 0,
  15: list<userBriefInfo.structGoodsBrief> Goods,
  20: i32 Exp = 0,
  25: i32 Jifen = 0,
  26: i32 LiQuan = 0,
  51: i8 SoftMoneyVip = 99,
  52: i8 CrystalVip = 99,
  53: i8 SkillDrugVip = 99,
  54: i8 SkillLockerVip = 99,
  55: i8 HardMoneyVip = 99,
  56: i8 StimulantVip = 99,
  57: i8 EnergyVip = 99,
  58: i8 BallSoulVip = 99,
  59: i8 JokerVip = 99,
  60: i8 PlayersVip = 99,
  61: i8 VIPVip = 99,
  65: i8 GoodsVip = 99,
  70: i8 ExpVip = 99
}
