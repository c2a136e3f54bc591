// Loads the user's whole state at login: user record, team, bag, achievement flags, card states.

namespace cpp clubsim.transport.getUserGameData

include "clientInfo.thrift"
include "userbase.thrift"
include "userteam.thrift"
include "goods.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: i32 Profile
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: userbase.Userbase UserBaseInfo,
  10: userteam.Userteam UserTeam,
  15: map<i32, goods.Goods> UserBag,
  20: map<i32, bool> UserUnlockedAchievements,
  25: map<i32, i8> PlayersState,
  // Seconds the login stays blocked when the result says so.
  30: i8 BlockCountDown
}
