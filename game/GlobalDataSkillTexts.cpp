// The store's skill texts: a skill's description with its values at a level, and the
// description of one of the five skill slots of a card.
#include <cmath>

#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "game/SkillValues.h"
#include "platform/engine/Log.h"

namespace tq {
namespace {

// What the texts read of a skill definition, passive or active.
struct SkillText {
    const std::string* name = nullptr;
    const std::string* description = nullptr;
    const std::string* effectScript = nullptr;
    const std::vector<double>* effectValues = nullptr;
    const std::vector<double>* probabilityValues = nullptr;  // active skills only
    bool isLua = false;
    int16_t id = 0;
    int16_t rank = 0;
};

bool isPassiveSlot(int slot) {
    return slot == 0 || slot == 3 || slot == 4;
}
bool isActiveSlot(int slot) {
    return slot == 1 || slot == 2;
}

// The definition of the id in the slot's table; false when the slot or the id is unknown.
bool findSkillText(clubsim::structs::SkillSystem& skills, int slot, int16_t id, SkillText& text) {
    if (isPassiveSlot(slot)) {
        auto found = skills.PassiveSkills.find(id);
        if (found == skills.PassiveSkills.end()) return false;
        const clubsim::structs::PassiveSkillInfo& skill = found->second;
        text = {
            &skill.Name, &skill.Description, &skill.EffectScript, &skill.EffectValus, nullptr, skill.IsLua,
            id,          skill.Rank};
        return true;
    }
    if (isActiveSlot(slot)) {
        auto found = skills.ActiveSkills.find(id);
        if (found == skills.ActiveSkills.end()) return false;
        const clubsim::structs::ActiveSkillInfo& skill = found->second;
        text = {&skill.Name,
                &skill.Description,
                &skill.EffectScript,
                &skill.EffectValus,
                &skill.ProbabilityValues,
                skill.IsLua,
                id,
                skill.Rank};
        return true;
    }
    return false;
}

float valueAtLevel(const std::vector<double>* values, int level, int16_t id) {
    double value = 0.0;
    if (values == nullptr || !skillValueAtLevel(*values, level, id, value)) return 0.0f;
    return float(value);
}

// Where a card keeps the skill of each slot: the list and the entry of it.
struct SlotEntry {
    std::vector<clubsim::structs::Skill> clubsim::structs::Player::*list;
    size_t entry;
};
const SlotEntry kSlotEntries[] = {
    {&clubsim::structs::Player::MaxPassiveSkills, 0}, {&clubsim::structs::Player::MaxActiveSkills, 0},
    {&clubsim::structs::Player::MaxActiveSkills, 1},  {&clubsim::structs::Player::MaxLeadSkills, 0},
    {&clubsim::structs::Player::MaxLegendSkills, 0},
};

// A whole value as an integer, any other with the format.
std::string formatValue(float value, const char* format) {
    const bool inIntRange = value >= -2147483648.0f && value < 2147483648.0f;
    if (inIntRange && float(int(value)) == value) return QuorvelLib::i2string(int(value));
    return QuorvelLib::f2string(value, format);
}

}  // namespace

std::string GlobalData::getSkillEffectString(clubsim::structs::Player& player, int slot, int skillId,
                                             int level, std::map<char, float>* values) {
    (void)player;
    SkillText skill;
    if (!findSkillText(SkillSystem, slot, int16_t(skillId), skill)) {
        engine::log("no skill %d for skill slot %d", skillId, slot);
        return std::string();
    }
    const float v = valueAtLevel(skill.effectValues, level, skill.id);
    const float p = valueAtLevel(skill.probabilityValues, level, skill.id);
    std::string text = QuorvelLib::replace(*skill.description, "|", "\n");

    // a, d, c, k, b, r in placeholder order.
    const char letters[] = {'a', 'd', 'c', 'k', 'b', 'r'};
    float letterValues[] = {v, v, v, v, v, v};
    if (!skill.isLua) {
        for (const SkillFactor& entry : parseSkillFactors(*skill.effectScript, true)) {
            for (size_t i = 0; i < sizeof letters; ++i) {
                if (entry.key.size() == 1 && entry.key[0] == letters[i])
                    letterValues[i] = v * float(entry.factor);
            }
        }
    }
    if (values != nullptr) {
        for (size_t i = 0; i < sizeof letters; ++i) (*values)[letters[i]] = letterValues[i];
        (*values)['v'] = v;
        (*values)['p'] = p;
    }
    for (size_t i = 0; i < sizeof letters; ++i) {
        text = QuorvelLib::replace(text, std::string("$") + letters[i], formatValue(letterValues[i], "%.2f"));
    }
    text = QuorvelLib::replace(text, "$v", formatValue(v, "%.2f"));
    return QuorvelLib::replace(text, "$p", formatValue(p, "%f"));
}

std::map<std::string, std::string> GlobalData::getSkillInfo(clubsim::structs::Player& player, int slot) {
    std::map<std::string, std::string> info;
    const auto& ranks = GlobalVals.SkillRankDic;
    auto minimum = ranks.find(int16_t(slot));
    int minimumRank = 0;
    if (minimum != ranks.end()) {
        minimumRank = minimum->second;
    } else {
        engine::log("no unlock rank for skill slot %d, slot taken as open", slot);
    }
    if (int(player.Rank) < minimumRank) {
        info["locked"] = "true";
        return info;
    }
    info["locked"] = "false";

    if (slot < 0 || slot >= int(sizeof kSlotEntries / sizeof kSlotEntries[0])) return info;
    const SlotEntry& place = kSlotEntries[slot];
    const std::vector<clubsim::structs::Skill>& list = player.*place.list;
    if (list.size() <= place.entry) return info;
    const clubsim::structs::Skill& skill = list[place.entry];
    info["id"] = QuorvelLib::i2string(skill.Id);

    SkillText definition;
    if (!findSkillText(SkillSystem, slot, skill.Id, definition)) return info;
    info["desc"] = getSkillEffectString(player, slot, skill.Id, skill.Level, nullptr);
    info["level"] = QuorvelLib::i2string(skill.Level);
    info["oridesc"] = *definition.description;
    info["name"] = *definition.name;
    info["namelevel"] = QuorvelLib::string_format(" Lv.%d", skill.Level + 1);
    info["rank"] = QuorvelLib::i2string(definition.rank);
    return info;
}

}  // namespace tq
