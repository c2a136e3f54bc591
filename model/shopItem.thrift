// One diamond offer bought with real money.

namespace cpp clubsim.structs

// One diamond offer bought with real money.
struct ShopItem {
  10: string AppleKey,
  15: i16 Cost,
  20: i16 Count,
  25: i16 Extra,
  30: string Brief,
  35: i16 Jifen
}
