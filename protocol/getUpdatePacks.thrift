// Lists the client's update packs. No screen sends it.

namespace cpp clubsim.transport.getUpdatePacks

include "clientInfo.thrift"

enum PlatformType {
  PT_IOS = 0,
  PT_ANDROID = 1,
  PT_HOTFIXPACKAGE = 255
}

// One update pack.
struct structPackInfo {
  1: i32 PackId,
  5: string packUrl,
  10: i32 packSize,
  20: i32 Time,
  30: bool ForceUpdate = false,
  40: string ChangeList = "",
  50: i32 HotVersionCode
}

struct Request {
  1: PlatformType Platform,
  5: i32 UserId,
  10: i32 ClientPackId,
  20: i32 BossId,
  100: clientInfo.structClientInfo ClientInfo,
  110: bool HotFix,
  120: i32 LastHotFixTime
}

struct Response {
  1: i8 Result,
  2: string Message,
  10: list<structPackInfo> Packs,
  30: bool IsVersionUpdate,
  50: string BeiAnHao
}
