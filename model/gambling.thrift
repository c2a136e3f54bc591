// Betting: matches open to bets and the user's bets.

namespace cpp clubsim.structs

// States of a match open to bets; there is no 0 or 3.
enum GamblingMatchState {
  WAITING_KICK_OFF = 1,
  PLAYING = 2,
  FINISHED = 4
}

// One match open to bets, with its odds and result.
struct GamblingMatch {
  10: i32 Id,
  20: i32 KickOffTime,
  30: i8 TeamAScore,
  31: i8 TeamBScore,
  40: double OddsAWin,
  41: double OddsBWin,
  42: double OddsDraw,
  50: GamblingMatchState Status,
  55: bool AllowDraw,
  60: string LeagueName,
  61: string LeagueIcon,
  70: string TeamA,
  71: string TeamAIcon,
  80: string TeamB,
  81: string TeamBIcon
}

// The user's bets on one match and what they won.
struct UserGamblingMatchInfo {
  10: i32 GamblingMatchId,
  20: i32 AWin,
  21: i32 BWin,
  22: i32 Draw,
  30: i32 Reward,
  31: i8 Received
}
