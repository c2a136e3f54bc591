// The kinds of match.

namespace cpp clubsim.structs

// The kinds of match.
enum MatchMode {
  MODE_NORMAL = 0,
  MODE_HARD = 1,
  MODE_EVENT = 2,
  MODE_PVP = 10,
  MODE_PVP_REVENGE = 11,
  MODE_REPUTATION = 12,
  MODE_CAMP = 15,
  MODE_FRIENDLY = 20,
  MODE_GRADE = 30
}
