/*
 * Reads VIP allowances, words the rank bands of reward tables and places list rows. leagueVipItem
 * brings a level into the table's range before pvpAllowance reads the entry. The functions keep no
 * state between calls.
 */
#include "screens/leagues/LeagueRules.h"

#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/ScrollView.h"
#include "ui/TextFormat.h"

namespace tq {

const clubsim::structs::structVipItem* leagueVipItem(int vipLevel) {
    const auto& table = GlobalData::sharedGlobalData()->getGlobalVals().VIPDef;
    if (table.empty()) {
        engine::log("leagues: no VIP table; every allowance is 0");
        return nullptr;
    }
    // The sign is tested before the cast, which would turn -1 into a huge index. With five
    // entries, level 7 reads entry 4 and level -2 reads entry 0.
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

std::string rankBandLabel(const std::vector<int>& keys, size_t i) {
    // Written as i + 1 so that empty keys cannot wrap below zero. For keys 1, 2, 3, 10, band 0
    // shows rank 1, band 2 shows 3 to 9 and band 3 shows 10.
    if (i + 1 >= keys.size()) return textWith(362, i < keys.size() ? keys[i] : 0);
    if (keys[i + 1] == keys[i] + 1) return textWith(270, keys[i]);
    return fillTexts(QuorvelLib::TextManager::sharedTextManager()->getText(361),
                     {std::to_string(keys[i]), std::to_string(keys[i + 1] - 1)});
}

void queueLeagueRows(LazyList& rows, engine::ui::ScrollView* list, int n, int visibleRows, float rowHeight,
                     float listHeight, float listWidth) {
    for (int i = 0; i < n; ++i) {
        // Eight rows of 100 with five visible run from y 800 down to 100 in a container of 900.
        // Three rows in a 500 view stand at 400, 300 and 200.
        const float y = n > visibleRows ? rowHeight * float(n) - rowHeight * float(i)
                                        : listHeight - rowHeight * float(i + 1);
        rows.add(JiLvinfo{0, y, i, 0, 0});
    }
    if (list && n > visibleRows) list->setInnerContainerSize(engine::Size(listWidth, rowHeight * float(n + 1)));
}

}  // namespace tq
