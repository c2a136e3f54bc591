#pragma once
// The story rules the stage calls and the match share.
#include "tools/gameserver/CallTable.h"
#include "tools/gameserver/World.h"

namespace clubsim::gameserver {

// The team of a stage club as every match and answer shows it.
clubsim::structs::Userteam stageTeam(CallContext& context, const StageClub& stage);
// The goods the stage drops, one of each, as the world's GoodsDic describes them.
std::vector<clubsim::structs::Goods> stageDrops(CallContext& context, const StageClub& stage);
// What one win of the stage gives: the experience and currencies of its club base and its drops.
clubsim::structs::structRewards stageRewards(CallContext& context, const StageClub& stage);
// The key a received chapter reward is kept under: the chapter id times 10, plus 1 when hard.
int32_t chapterRewardKey(int32_t chapterId, bool hard);

}  // namespace clubsim::gameserver
