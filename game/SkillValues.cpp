/*
 * Picks a skill's value for a level and parses factor lists, giving defined results for
 * out-of-range levels and malformed entries.
 */
#include "game/SkillValues.h"

#include <cstdlib>

#include "framework/StringUtils.h"
#include "platform/engine/Log.h"

namespace tq {

// With values 5, 8 and 12, level 1 gives 8 and level 7 gives 12. An empty list leaves value
// untouched.
bool skillValueAtLevel(const std::vector<double>& values, int level, int skillId, double& value) {
    if (values.empty()) {
        engine::log("skill %d has no value for level %d", skillId, level);
        return false;
    }
    if (level < 0) {
        engine::log("skill %d: negative level %d read as level 0", skillId, level);
        value = values.front();
        return true;
    }
    // Negative levels have returned above, so the cast to size_t cannot wrap.
    value = size_t(level) < values.size() ? values[size_t(level)] : values.back();
    return true;
}

std::vector<SkillFactor> parseSkillFactors(const std::string& text, bool trimKeys) {
    std::vector<SkillFactor> factors;
    for (const std::string& entry : QuorvelLib::split(text.c_str(), ',')) {
        const std::vector<std::string> pieces = QuorvelLib::split(QuorvelLib::Trim(entry).c_str(), ':');
        // "a:1,b,d:0.5" therefore yields two factors, a and d.
        if (pieces.size() < 2) continue;
        SkillFactor factor;
        factor.key = trimKeys ? QuorvelLib::Trim(pieces[0]) : pieces[0];
        factor.factor = std::strtod(pieces[1].c_str(), nullptr);
        factors.push_back(factor);
    }
    return factors;
}

}  // namespace tq
