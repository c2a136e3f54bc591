// Who invited the user and whom the user invited, asked of the login server. Nothing in
// the client sends it.

include "clientInfo.thrift"

namespace cpp clubsim.transport.queryInvitationStatus

struct UserIdentity {
    10: i32 Id
    20: string Name
    30: i32 AvatarId
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
}

struct Response {
    1: i8 Result
    2: string Message
    10: UserIdentity Inviter
    20: list<UserIdentity> Invited
    30: list<i32> FPRewardsForInviting
    40: i16 GotRewardsForInviting
    50: i16 GotFPRewardsForInviting
    60: bool GotReward
}
