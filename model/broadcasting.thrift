// Broadcast lines of the marquee.

namespace cpp clubsim.structs

// Kinds of broadcast.
enum BC_TYPE {
  BCT_EVENT = 0,
  BCT_SYSTEM = 1,
  BCT_SERVER = 2,
  BCT_USER = 3
}

// One broadcast line of the marquee.
struct ABroadcasting {
  1: i32 id,
  4: string content,
  10: BC_TYPE bctType
}
