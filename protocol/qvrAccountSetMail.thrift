// Sets an account's e-mail address. No screen sends it.

namespace cpp clubsim.transport.qvrAccountSetMail

struct Request {
  10: string Name,
  20: string Mail
}

struct Response {
  1: i8 Result,
  2: string Message
}
