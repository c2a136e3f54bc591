// One friend booster slot.

namespace cpp clubsim.structs

// One friend booster slot; Id -1 when the slot is empty.
struct Booster {
  10: i8 Slot,
  12: i8 Lock,
  14: i32 Id = -1,
  16: string Name,
  17: string Profile
}
