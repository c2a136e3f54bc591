#pragma once
// Reading the per-level values and the factor lists of skill definitions, shared by the
// passive-skill effects and the skill description texts.
#include <string>
#include <vector>

namespace tq {

// The entry of a per-level value list at the level: a level past the end takes the last entry;
// a negative level takes entry 0 (logged). False (logged) when the list is empty: the caller
// then changes nothing. skillId only names the skill in the log line.
bool skillValueAtLevel(const std::vector<double>& values, int level, int skillId, double& value);

// One entry of a factor list such as "a:1,d:0.5".
struct SkillFactor {
    std::string key;
    double factor = 0.0;
};

// The entries of a factor list, in text order: the text is split at every ',', each entry is
// trimmed of " \n\r\t" and split at ':'. The key is the first piece (trimmed once more when
// trimKeys is set); the factor is the number at the start of the second piece (strtod; no
// number reads as 0); later pieces are ignored. An entry without ':' is left out.
std::vector<SkillFactor> parseSkillFactors(const std::string& text, bool trimKeys);

}  // namespace tq
