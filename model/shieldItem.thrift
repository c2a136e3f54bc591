// One PvP shield on sale.

namespace cpp clubsim.structs

// One PvP shield on sale.
struct ShieldItem {
  1: i8 ShieldId,
  5: i16 HardCost,
  10: i32 ShieldTime,
  15: string Brief
}
