#pragma once
// The figures the hub and the profile draw from the server's tables, guarded: a bar's percent
// over a zero divisor, and the row of a level or VIP table that a server number picks. A bad
// figure takes the project's neutral result (0 %, the table's last entry) with a log line
// naming what was asked, so a club with a level or VIP step the tables do not know yet still
// shows its screen.
#include <cstdint>
#include <optional>
#include <vector>

#include "vipItem_types.h"

namespace tq {
namespace hub {

// value * 100 / divisor in single precision; 0 (and a log line naming the bar) when the
// divisor is 0 or below.
float percentOf(double value, double divisor, const char* bar);

// The experience that fills the bar at the level: the entry of UserLevelExp at that index,
// its last entry past the end; nothing for an empty table or a negative level. Each fallback
// is logged.
std::optional<int32_t> levelExpNeed(const std::vector<int32_t>& table, int level);

// The VIP step whose need the progress shows: VIP + 1 while VIP is below the table's last
// index, else the last index (a VIP past the end reads the last entry); nothing for an empty
// table or a negative VIP.
std::optional<clubsim::structs::structVipItem> vipProgressStep(
    const std::vector<clubsim::structs::structVipItem>& table, int vip);

}  // namespace hub
}  // namespace tq
