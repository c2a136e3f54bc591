// Loads the emblem catalogue. Never sent: the emblems arrive with the configuration and at start-up.

namespace cpp clubsim.transport.getSymbolSystem

include "clientInfo.thrift"
include "SymbolSystem.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  10: bool FreeOnly
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: map<i32, SymbolSystem.Symbol> Symbols
}
