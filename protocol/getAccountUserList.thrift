// Lists the users (clubs) of a login-server account, and the records of the local account store.

namespace cpp clubsim.transport.getAccountUserList

include "clientInfo.thrift"

// One user of an account: a club on one game server with its own game token.
struct LoginInfo {
  // -1 means that no user is active.
  1: i32 UserId = -1,
  5: i16 ServerId,
  6: i8 ServerStatus,
  10: string GameToken,
  15: i32 LoginTime,
  20: string AccountId,
  30: string UserName,
  40: string Profile,
  50: i32 ProfileId,
  60: i32 GType,
  61: i32 Level
}

// One login-server account with its users.
struct AccountRecord {
  5: string GUID,
  10: i32 GType,
  15: string Token,
  // Keyed by user id.
  20: map<i32, LoginInfo> Users,
  30: string Email,
  40: bool HasEmailVerified = false,
  50: string NickName = ""
}

// The account store of the device. Its tokens are secrets: whoever saves this record keeps them
// in the protected credential store, never in the saved file.
struct AccountSystem {
  // Keyed by the account's GUID.
  10: map<string, AccountRecord> Accounts,
  20: LoginInfo ActiveLoginInfo,
  30: string DefaultAccountToken
}

struct Request {
  1: i32 UserId,
  5: string GUID,
  10: i32 GType,
  15: string Token,
  20: bool ReadOnly,
  25: string PhoneNo,
  35: string Passwd,
  100: clientInfo.structClientInfo ClientInfo
}

struct Response {
  1: i8 Result,
  2: string Message,
  // Keyed by user id.
  5: map<i32, LoginInfo> LoginInfoList
}
