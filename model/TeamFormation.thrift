// One line-up: formation, who plays where, captain.

namespace cpp clubsim.structs

// Which set of line-ups is meant: the normal ones or the championship ones.
enum FORMATION_TYPE {
  FT_NORMAL = 0,
  FT_CHAMPIONSHIP = 1
}

// Position code to card-instance id (sign-extended to 64 bits; -1 for an empty position).
struct Positions {
  1: map<i16,i64> position2players
}

// One line-up: formation, who plays where, and the captain (-1 for none).
struct TeamFormation {
  1: i32 FormationId,
  2: Positions TeamPositions,
  3: i32 Captain
}
