// Logs in to the account service with name and password. No screen sends it.

namespace cpp clubsim.transport.qvrAccountLogin

struct Request {
  10: string Name,
  20: string Passwd
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: string Token,
  10: string Email,
  11: bool EmailVerified
}
