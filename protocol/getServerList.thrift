// Lists the game servers and names the one to preselect.

namespace cpp clubsim.transport.getServerList

include "clientInfo.thrift"

// One game server.
struct ServerInfo {
  10: i16 Id,
  20: string Name,
  // Base address of the server's game calls.
  30: string Host,
  // Full address of the server's chat-address service.
  40: string ChatServer
}

struct Request {
  1: i32 UserId,
  100: clientInfo.structClientInfo ClientInfo
}

struct Response {
  1: i8 Result,
  2: string Message,
  // Keyed by server id.
  5: map<i16, ServerInfo> ServerList,
  6: i16 DefaultServerId
}
