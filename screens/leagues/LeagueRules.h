#pragma once
// The configuration rules the PvP, ladder and grade-league screens share.
#include "vipItem_types.h"

namespace tq {

// The VIP level's entry of VIPDef; a level past the table reads its last entry (a negative one
// the first); null for an empty table, whose allowances are all 0. Logged when the level is not
// in the table.
const clubsim::structs::structVipItem* leagueVipItem(int vipLevel);

// PvP matches a day at the user's VIP level (0 with no VIP table).
int pvpAllowance();

}  // namespace tq
