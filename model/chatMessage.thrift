// Chat frames, messages and history.

namespace cpp clubsim.structs

// Kinds of chat frame.
enum REQ_TYPE {
  REQ_REGISTER = 0,
  REQ_UNREGISTER = 1,
  REQ_MESSAGE = 2,
  REQ_CLOSE = 3,
  REQ_ERROR = 4
}

// Chat channels.
enum MSG_TYPE {
  MT_GLOBAL = 0,
  MT_UNION = 1,
  MT_FRIEND = 2
}

// The sender header of a chat frame; a record of its own, not the request header structClientInfo.
struct structClienInfo {
  1: string Token,
  2: string Version,
  3: i32 UserId,
  4: string UserName,
  6: string Profile,
  // -1 marks a message the server refused.
  16: i32 ServerId,
  17: i32 UnionId,
  20: i32 Level,
  30: i32 Vip
}

// One chat message as the chat lists and the history hold it.
struct AMessage {
  10: structClienInfo ClientInfo,
  20: string Message,
  100: i64 MessageId,
  105: string Time,
  110: double mesgheight
}

// Messages by channel; private conversations by the other user's id.
struct MessagesPack {
  10: list<AMessage> GlobalMessages,
  20: list<AMessage> UnionMessages,
  30: map<i32,list<AMessage>> FriendMessages
}

// One chat frame, and the content of a chat history file.
struct ChatRequest {
  5: REQ_TYPE ReqType,
  10: structClienInfo ClientInfo,
  20: string Message,
  25: MSG_TYPE MessageType,
  40: string ExtParam0,
  44: i32 FriendId,
  50: MessagesPack Messages,
  100: i64 MessageId
}
