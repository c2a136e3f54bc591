// The avatar and emblem catalogues of the login server. Fetched with a plain GET, so there is no
// request record.

namespace cpp clubsim.transport.getAvatarSymbol

include "AvatarSystem.thrift"
include "SymbolSystem.thrift"

struct Response {
  1: i8 Result,
  2: string Message,
  5: map<i32, AvatarSystem.Avatar> Avatars,
  10: map<i32, SymbolSystem.Symbol> Symbols
}
