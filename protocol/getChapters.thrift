// Loads the normal, hard and event chapters of the story with their stages.

namespace cpp clubsim.transport.getChapters

include "clientInfo.thrift"
include "Chapter.thrift"

struct Request {
  1: clientInfo.structClientInfo ClientInfo,
  5: i32 UserId
}

struct Response {
  1: i8 Result,
  2: string Message,
  5: list<Chapter.ChapterInfo> ChaptersNormal,
  10: list<Chapter.ChapterInfo> ChaptersHard,
  15: list<Chapter.ChapterInfo> ChaptersActivity
}
