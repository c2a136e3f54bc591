// The emblem catalogue: the badges a guild can pick.

namespace cpp tq

// Emblem tiers, named like the avatar tiers.
enum SymbolType {
  FREE = 0,
  ELITE = 1,
  STAR = 2,
  LENGEND = 3
}

// One emblem; an entry without Owned reads as owned.
struct Symbol {
  10: i32 Id,
  20: string Name,
  30: i32 Prize,
  40: SymbolType SType,
  50: bool Owned = true
}

// Every emblem, by emblem id.
struct SymbolSystem {
  1: map<i32,Symbol> Symbols
}
