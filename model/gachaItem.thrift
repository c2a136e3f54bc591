// One card draw.

namespace cpp clubsim.structs

// One card draw; CostDirect below 1 means no direct draw.
struct structGachaItem {
  1: i8 GachaId,
  5: i32 CostSoft = 0,
  6: i16 CostHard = 0,
  7: i16 CostDirect = -1,
  15: i8 MinRank,
  16: i8 MaxRank,
  20: string Brief
}
