/*
 * Turns a skill's value at a level into changed ratings along one of two paths: a Lua formula that
 * sees all four ratings at once, or a parsed factor list whose entries each change the one rating
 * their key names. Both paths write through the caller's pointers.
 */
#include "game/PassiveSkillEffect.h"

#include "framework/StringUtils.h"
#include "game/ScriptRuns.h"
#include "game/SkillValues.h"

namespace tq {
namespace {

void runFormula(const std::string& formula, float v, double* attack, double* defence, double* control,
                double* keep) {
    // The formula works on float copies that are all written back, so even a rating it never
    // touches is rounded to float precision.
    float values[4] = {float(*attack), float(*control), float(*defence), float(*keep)};
    runEffectScript(
        QuorvelLib::replace(formula, "$v", QuorvelLib::f2string(v)),
        {{"Attack", &values[0]}, {"Control", &values[1]}, {"Defence", &values[2]}, {"Keep", &values[3]}});
    *attack = values[0];
    *control = values[1];
    *defence = values[2];
    *keep = values[3];
}

// The rating a one-letter key names, or null for any other key.
double* ratingOf(const std::string& key, double* attack, double* defence, double* control, double* keep) {
    if (key == "a") return attack;
    if (key == "d") return defence;
    if (key == "c") return control;
    if (key == "k") return keep;
    return nullptr;
}

}  // namespace

void calcPassiveSkillEffect(double* attack, double* defence, double* control, double* keep,
                            clubsim::structs::PassiveSkillInfo& skill, int level) {
    double levelValue = 0.0;
    if (!skillValueAtLevel(skill.EffectValus, level, skill.ID, levelValue)) return;
    const float v = float(levelValue);

    if (skill.IsLua) {
        runFormula(skill.EffectScript, v, attack, defence, control, keep);
        return;
    }
    // The key is not trimmed after the split: "a :1" names no rating.
    for (const SkillFactor& entry : parseSkillFactors(QuorvelLib::Trim(skill.EffectScript), false)) {
        double* rating = ratingOf(entry.key, attack, defence, control, keep);
        if (rating == nullptr) continue;
        // With a rating of 200, a factor of 1 and a value of 10, the absolute case gives 210 and
        // the percentage case 200 * 110 / 100 = 220. In the percentage case the factor scales the
        // whole rating, so 0.5 would give 110.
        if (skill.IsAbs) {
            *rating = *rating + entry.factor * v;
        } else {
            *rating = ((entry.factor * *rating) * double(v + 100.0f)) / 100;
        }
    }
}

}  // namespace tq
