// The header that identifies client, user and login in requests.

namespace cpp clubsim.structs

// The request header: token, version, user, channel, device, device id, account.
struct structClientInfo {
  1: string Token,
  2: string Version,
  3: i32 UserId,
  10: string Channel,
  15: string Device,
  100: string UDID,
  200: string AccountId
}
