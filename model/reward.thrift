// The reward bundle in which rewards are granted.

namespace cpp clubsim.structs

include "Player.thrift"
include "goods.thrift"

// Rewards as they are granted: amounts, whole cards and whole goods.
struct structRewards {
  1: i32 SoftMoney = 0,
  2: i32 Crystal = 0,
  3: i32 SkillDrug = 0,
  4: i32 SkillLocker = 0,
  5: i32 HardMoney = 0,
  6: i32 Stimulant = 0,
  7: i16 Energy = 0,
  8: i32 BallSoul = 0,
  9: i32 Joker = 0,
  10: map<i32,Player.Player> Players,
  11: i8 VIP = 0,
  15: list<goods.Goods> Goods,
  20: i32 Exp = 0,
  25: i32 Jifen = 0,
  26: i32 LiQuan = 0
}
