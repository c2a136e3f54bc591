// Asks whether an account's e-mail address is verified.

namespace cpp clubsim.transport.checkMailVerify

struct Request {
  10: string Name,
  20: string Token
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: string Email,
  11: bool EmailVerified
}
