// One mailbox message with its reward.

namespace cpp clubsim.structs

include "rewardBrief.thrift"

// Bit 0: reward received; bit 1: read.
enum MAIL_STATUS {
  MS_NoReadNoReceive = 0,
  MS_NoReadReceived = 1,
  MS_ReadNoReceive = 2,
  MS_ReadReceived = 3
}

// One mail with its claimable reward.
struct AMail {
  1: i32 id,
  10: string Title,
  20: string Content,
  30: i32 CreateTime,
  40: MAIL_STATUS Status,
  50: rewardBrief.structRewardBrief RewardBrief
}
