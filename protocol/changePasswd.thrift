// Changes an account-service password. No screen sends it.

namespace cpp clubsim.transport.changePasswd

struct Request {
  10: string Name,
  20: string OldPasswd,
  30: string NewPasswd
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: string Token
}
