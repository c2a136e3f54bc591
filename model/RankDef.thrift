// Card ranks, lowest first.

namespace cpp clubsim.structs

// Card ranks in rising order; card tables and lists indexed by rank use it.
enum RankDef {
  RANK_ROOKIE = 0,
  RANK_ROOKIE_PLUS = 1,
  RANK_PRIMARY = 2,
  RANK_PRIMARY_PLUS = 3,
  RANK_ELITE = 4,
  RANK_ELITE_PLUS = 5,
  RANK_STAR = 6,
  RANK_STAR_PLUS = 7,
  RANK_LEGEND = 8,
  RANK_LEGEND_PLUS = 9
}
