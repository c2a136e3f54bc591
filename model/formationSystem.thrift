// The formation table: every formation a squad can play and its per-position weights.

namespace cpp clubsim.structs

// Extra percentage points a position adds to the four values of the player placed there.
struct PosExtraWeights {
  1: double AttackWeight,
  2: double ControlWeight,
  3: double DefendWeight,
  4: double KeepWeight
}

// One formation: its position codes, name, description and per-position weights.
struct DefaultFormation {
  1: list<i16> FormPoses,
  2: string Name,
  3: i16 UID,
  10: map<i16,PosExtraWeights> Pos2Weights,
  20: string Desc,
  30: i32 DescId
}

// The whole formation table, by formation id.
struct FormationSystem {
  2: map<i16,DefaultFormation> Id2DefaultFormations
}
