// Loads the opening hours of the event chapters.

namespace cpp clubsim.transport.getChapterTimeRules

include "clientInfo.thrift"

// When one event chapter opens and closes, in server seconds.
struct ChapterTimeRule {
  1: i32 ChapterId,
  10: i32 DailyStartTime,
  20: i32 DailyEndTime,
  30: i32 NextStartTime
}

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  // Keyed by the chapter's id.
  10: map<i32, ChapterTimeRule> ChapterTimeRules
}
