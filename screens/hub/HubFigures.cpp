/*
 * Turns server numbers into a percentage or a table row, keeping the divisor above zero and the
 * index inside the table. Both lookups rule out an empty table first, because their fallback to
 * the last row needs one.
 */
#include "screens/hub/HubFigures.h"

#include "platform/engine/Log.h"

namespace tq {
namespace hub {

float percentOf(double value, double divisor, const char* bar) {
    // Negating the comparison sends a NaN divisor down this branch too, which "divisor <= 0" would
    // let through.
    if (!(divisor > 0)) {
        engine::log("%s: divisor %g, shown at 0%%", bar, divisor);
        return 0.0f;
    }
    return static_cast<float>(value * 100.0 / divisor);
}

std::optional<int32_t> levelExpNeed(const std::vector<int32_t>& table, int level) {
    if (table.empty() || level < 0) {
        engine::log("level %d has no row in a level table of %zu", level, table.size());
        return std::nullopt;
    }
    if (static_cast<size_t>(level) >= table.size()) {
        engine::log("level %d past the level table of %zu, its last row used", level, table.size());
        return table.back();
    }
    return table[static_cast<size_t>(level)];
}

std::optional<clubsim::structs::structVipItem> vipProgressStep(
    const std::vector<clubsim::structs::structVipItem>& table, int vip) {
    if (table.empty() || vip < 0) {
        engine::log("VIP %d has no row in a VIP table of %zu", vip, table.size());
        return std::nullopt;
    }
    const size_t last = table.size() - 1;
    if (static_cast<size_t>(vip) > last) {
        engine::log("VIP %d past the VIP table of %zu, its last row used", vip, table.size());
        return table[last];
    }
    // With four rows, VIP 1 reads row 2, while VIP 3 is already on the last index and reads row 3.
    const size_t step = static_cast<size_t>(vip) < last ? static_cast<size_t>(vip) + 1 : last;
    return table[step];
}

}  // namespace hub
}  // namespace tq
