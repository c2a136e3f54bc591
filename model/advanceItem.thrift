// One advancement step of a player card.

namespace cpp clubsim.structs

// One advancement step of a card.
struct structAdvanceItem {
  1: i16 AdvanceId,
  5: i32 CostSoft = 10000,
  6: i32 CostCrystal = 10,
  8: i8 CountNeed = 0,
  10: i8 MinRankNeed = 6,
  11: i8 MaxRankNeed = 20,
  12: i16 UserLevelNeed = 1,
  15: i8 LevelNeed = 0,
  16: i8 OfferLevelNeed = 0,
  20: double UpRateCurrent = 1.05,
  25: i8 NextAdvance = 0
}
