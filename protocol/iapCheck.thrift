// Has the game server credit a purchase that the platform payment reported as paid.

namespace cpp clubsim.transport.iapCheck

include "clientInfo.thrift"
include "iapServerCheck.thrift"
include "userbase.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: iapServerCheck.AppleRequest AppleRequest,
  10: string ProductId,
  15: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: i32 HardMoneyBought,
  6: i32 HardMoneyReward,
  10: userbase.Userbase UserBase,
  15: bool FirstIAP,
  20: string ProductId,
  25: string orderGUID,
  26: double ammount,
  27: string unit,
  35: i32 Jifen
}
