// Collects a chapter's diamond reward.

namespace cpp clubsim.transport.receiveChapterHardMoney

include "clientInfo.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId,
  // The chapter's id times 10, plus 1 for a hard chapter.
  10: i16 ChapterId
}

struct Response {
  1: i8 Result,
  2: string Message
}
