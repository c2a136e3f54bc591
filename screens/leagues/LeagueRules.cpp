#include "screens/leagues/LeagueRules.h"

#include "game/GlobalData.h"
#include "platform/engine/Log.h"

namespace tq {

const clubsim::structs::structVipItem* leagueVipItem(int vipLevel) {
    const auto& table = GlobalData::sharedGlobalData()->getGlobalVals().VIPDef;
    if (table.empty()) {
        engine::log("leagues: no VIP table; every allowance is 0");
        return nullptr;
    }
    if (vipLevel < 0 || size_t(vipLevel) >= table.size()) {
        engine::log("leagues: no VIP entry for level %d (%zu entries); the %s one is read", vipLevel,
                    table.size(), vipLevel < 0 ? "first" : "last");
        return vipLevel < 0 ? &table.front() : &table.back();
    }
    return &table[size_t(vipLevel)];
}

int pvpAllowance() {
    const auto* item = leagueVipItem(int8_t(GlobalData::sharedGlobalData()->getUserbase().VIP));
    return item ? int8_t(item->pvpCount) : 0;
}

}  // namespace tq
