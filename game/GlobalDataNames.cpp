// The store's display names of brief cards and avatars (full cards: GlobalData.cpp).
#include "game/GlobalData.h"

namespace tq {

std::string GlobalData::GetPlayerBriefName(clubsim::structs::structPlayerBrief brief) {
    auto renamed = ChangeNameDic.find(brief.UniqueID);
    if (renamed != ChangeNameDic.end()) return renamed->second;
    auto listed = PlayersDic.find(brief.UniqueID);
    if (listed != PlayersDic.end()) return listed->second.Name;
    return brief.Name;
}

std::string GlobalData::getAvatarNameById(int avatarId) {
    const auto& avatars = GlobalVals.AvatarSystemDef.Avatars;
    auto found = avatars.find(avatarId);
    return found != avatars.end() ? found->second.Name : std::string();
}

}  // namespace tq
