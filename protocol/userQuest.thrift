// Lists the user's quests, marks a quest type as seen or claims a quest's reward; each
// option is sent undefined unless the request asks for it.

include "clientInfo.thrift"
include "option.thrift"
include "reward.thrift"
include "rewardBrief.thrift"
include "userbase.thrift"

namespace cpp clubsim.transport.userQuest

struct structQuest {
    10: i32 QuestId
    20: string Name
    30: string Brief
    35: i8 Type  // the quest tab, 1 to 4
    40: i8 Status
    50: i32 Val  // progress reached
    60: i32 Goal  // progress needed
    70: rewardBrief.structRewardBrief RewardBrief
}

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: option.OptI32 ClaimQuestReward  // QuestId whose reward is claimed
    20: option.OptI32 ViewQuestsOfType  // a quest Type now seen
}

struct Response {
    1: i8 Result
    2: string Message
    10: list<structQuest> Quests
    20: reward.structRewards Rewards
    30: bool RewardsSet  // Rewards holds a granted reward
    40: userbase.Userbase UserBase
}
