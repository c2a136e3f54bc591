#pragma once
// The configuration rules the PvP, ladder and grade-league screens share.
#include <string>
#include <vector>

#include "ui/LazyList.h"
#include "vipItem_types.h"

namespace engine::ui {
class ScrollView;
}

namespace tq {

// The VIP level's entry of VIPDef; a level past the table reads its last entry (a negative one
// the first); null for an empty table, whose allowances are all 0. Logged when the level is not
// in the table.
const clubsim::structs::structVipItem* leagueVipItem(int vipLevel);

// PvP matches a day at the user's VIP level (0 with no VIP table).
int pvpAllowance();

// The ranks of band i of a reward table's ascending keys (each key the first rank of its band):
// text 270 for a band of one rank, 361 for a range up to the rank before the next key, 362 for
// the last band (that rank and all below it). Used by the PvP and grade reward tables.
std::string rankBandLabel(const std::vector<int>& keys, size_t i);

// Queues n rows of a grade-league list (history, match list) at their places: up to
// `visibleRows` stand from the top of a `listHeight` view, more from y = rowHeight (n − i) in a
// container one row taller than the rows.
void queueLeagueRows(LazyList& rows, engine::ui::ScrollView* list, int n, int visibleRows, float rowHeight,
                     float listHeight, float listWidth);

}  // namespace tq
