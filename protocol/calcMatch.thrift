// Asks the game server to compute a whole match; the answer is played back and settles its gains.

namespace cpp clubsim.transport.calcMatch

include "clientInfo.thrift"
include "matchMode.thrift"
include "GameResult.thrift"
include "goods.thrift"
include "userbase.thrift"
include "userteam.thrift"

// Whether a side of the match is a user's club or a story stage's club.
enum MatchTeamType {
  MTT_USER = 0,
  MTT_STORY = 1
}

// Outer key of the gains per side: the user or the opponent.
enum MeOp {
  ME = 0,
  OP = 1
}

// Inner key of the gains per side.
enum FansMoney {
  FANS = 0,
  MONEY = 1
}

// The new form of one of the user's players after the match.
struct PlayerFormInfo {
  1: i32 PlayerId,
  5: i8 Form,
  10: i8 FormCount,
  15: i32 FormTime
}

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  2: i32 UserId,
  10: i32 TeamId0,
  11: i32 TeamId1,
  12: MatchTeamType TeamType0,
  13: MatchTeamType TeamType1,
  15: matchMode.MatchMode MatchMode,
  16: bool Rouse,
  // Goods ids locked among the opponent's goods; PvP only.
  20: list<i32> PiecesIDsLocked
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: map<i32, PlayerFormInfo> Id2PlayerFormInfoDic,
  10: GameResult.GameResult MatchResult,
  11: i8 Stars,
  15: list<goods.Goods> GoodsGot,
  20: i32 surpassCount,
  25: userbase.Userbase UserBase,
  30: map<MeOp, map<FansMoney, i32>> bothGotFansMoney,
  31: i32 StimulantGot,
  32: i32 EnergyGot,
  35: list<goods.Goods> RobPieces,
  40: userteam.Userteam opTeam,
  45: i8 ReputationGot,
  50: userbase.Userbase oldUserBase,
  55: i32 CreditGot,
  60: i32 CardBatch
}
