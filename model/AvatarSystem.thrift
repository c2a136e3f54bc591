// The avatar catalogue: the profile pictures a club manager can pick.

namespace cpp tq

// Avatar tiers; the avatar screen shows one tab per tier. LENGEND is the name the data uses.
enum AvatarType {
  FREE = 0,
  ELITE = 1,
  STAR = 2,
  LENGEND = 3
}

// One avatar: picture name, price, tier and whether the current user owns it.
struct Avatar {
  10: i32 Id,
  20: string Name,
  25: string PlayerName,
  30: i32 Prize,
  40: AvatarType AType,
  50: bool Owned = false
}

// Every avatar, by avatar id.
struct AvatarSystem {
  1: map<i32,Avatar> Avatars
}
