/*
 * Computes a match player's strength and answers queries about position, line and skills. The
 * club's current formation supplies the position, the global store supplies weights and skill
 * tables, and scripts see the player or skill under test through the working context.
 * preCalculatePower fills the value tables that getFixedProperty later reads, so it has to run
 * first, with the club set and the player placed in the formation.
 */
#include "game/APlayer.h"

#include <cstdint>

#include "framework/StringUtils.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "game/ScriptRuns.h"
#include "game/WorkingContext.h"

namespace tq {
namespace {

clubsim::structs::SkillSystem& skillTable() {
    return GlobalData::sharedGlobalData()->getSkillSystem();
}

}  // namespace

APlayer::APlayer(clubsim::structs::Player& card) : PlayerData(card) {}

APlayer::~APlayer() {
    forgetWorkingPlayer(this);
}

int APlayer::getCurrentPosition() {
    clubsim::structs::TeamFormation* formation =
        CurrentClub != nullptr ? CurrentClub->getCurrentFormation() : nullptr;
    if (formation == nullptr) return -1;
    for (const auto& place : formation->TeamPositions.position2players) {
        if (place.second == int64_t(InstantId)) return place.first;
    }
    return -1;
}

std::string APlayer::getPlayerLine() {
    const int code = getCurrentPosition();
    return code < 0 ? std::string() : positionLine(code);
}

clubsim::structs::PassiveSkillInfo* APlayer::getLeadSkillInfo() {
    if (PlayerData.LeadSkills.empty()) return nullptr;
    return &skillTable().PassiveSkills[PlayerData.LeadSkills.front().Id];
}

clubsim::structs::ActiveSkillInfo* APlayer::getActiveSkillByFilter(const std::string& filter) {
    WorkingContextScope scope;
    auto& table = skillTable().ActiveSkills;
    for (const clubsim::structs::Skill& skill : PlayerData.ActiveSkills) {
        clubsim::structs::ActiveSkillInfo* record = &table[skill.Id];
        // The filter script takes no skill as an argument; it has to find the one under test in
        // the working context.
        setWorkingActiveSkill(record);
        if (runFilterScript(filter)) return record;
    }
    // Reached when none of the player's own skills passed. Ids are collected first so that the
    // draw gives each accepted skill one entry.
    std::vector<int16_t> accepted;
    for (auto& entry : table) {
        if (entry.second.SType != clubsim::structs::SkillType::TP_NORMAL) continue;
        setWorkingActiveSkill(&entry.second);
        if (runFilterScript(filter)) accepted.push_back(entry.first);
    }
    if (accepted.empty()) return nullptr;
    return &table[accepted[size_t(QuorvelLib::getRandom(int(accepted.size())))]];
}

clubsim::structs::ActiveSkillInfo* APlayer::getActiveSkillByKeys(const std::string& keys) {
    const std::vector<std::string> pieces = QuorvelLib::split(keys.c_str(), ',');
    auto& table = skillTable().ActiveSkills;
    for (const clubsim::structs::Skill& skill : PlayerData.ActiveSkills) {
        clubsim::structs::ActiveSkillInfo* record = &table[skill.Id];
        bool holdsAll = true;
        for (const std::string& key : pieces) {
            // This is a substring test, so the key "ab" is also found in "cab". With no non-empty
            // key at all, the first own skill is returned.
            if (!key.empty() && record->KeyString.find(key) == std::string::npos) {
                holdsAll = false;
                break;
            }
        }
        if (holdsAll) return record;
    }
    return nullptr;
}

float APlayer::getFixedProperty(const std::string& name, const std::string& filter) {
    const clubsim::structs::ActiveSkillInfo* skill = getActiveSkillByFilter(filter);
    int key = -1;
    // The attack table decides for all five properties whether the skill was computed, which works
    // because preCalculatePower writes the five tables together under the same key.
    if (!AttackBySkill.empty() && skill != nullptr && AttackBySkill.count(skill->ID) != 0) key = skill->ID;
    if (name == "Attack") return AttackBySkill[key];
    if (name == "Defence") return DefenceBySkill[key];
    if (name == "Control") return ControlBySkill[key];
    if (name == "Keep") return KeepBySkill[key];
    if (name == "HP") return HpBySkill[key];
    return 0.0f;
}

void APlayer::preCalculatePower() {
    const int code = getCurrentPosition();
    // A player without a position keeps the old tables and HP. Past this point the club and its
    // formation are known to exist, since a code was found through them.
    if (code < 0) return;
    clubsim::structs::TeamFormation* formation = CurrentClub->getCurrentFormation();
    GlobalData* store = GlobalData::sharedGlobalData();
    const clubsim::structs::PosExtraWeights weights =
        store->getFormationSystem()
            .Id2DefaultFormations[int16_t(formation->FormationId)]
            .Pos2Weights[int16_t(code)];

    const std::string line = positionLine(code);
    // At most one of these four counts is nonzero. It adds one percent per filled position of the
    // player's own band, and for a goalkeeper one percent per defender.
    const float forwards = line == "F" ? float(CurrentClub->getFCount()) : 0.0f;
    const float midfielders =
        (line == "AM" || line == "M" || line == "DM") ? float(CurrentClub->getMCount()) : 0.0f;
    const float defenders = line == "D" ? float(CurrentClub->getDCount()) : 0.0f;
    const float keeperBonus = line == "GK" ? float(CurrentClub->getDCount()) : 0.0f;

    // The weight is a percentage on top of 100: weight 10, three forwards and Attack 80 give (10 +
    // 100 + 3) * 80 / 100 = 90.4.
    float attack = float((weights.AttackWeight + 100 + forwards) * double(float(PlayerData.Attack)) / 100);
    float control =
        float((weights.ControlWeight + 100 + midfielders) * double(float(PlayerData.Control)) / 100);
    float defence = float((weights.DefendWeight + 100 + defenders) * double(float(PlayerData.Defence)) / 100);
    float keep = float((weights.KeepWeight + 100 + keeperBonus) * double(float(PlayerData.GKAbility)) / 100);
    float hp = float(PlayerData.Stamia);

    WorkingContextScope scope;
    setWorkingPlayer(this);
    auto& passives = store->getSkillSystem().PassiveSkills;
    auto& actives = store->getSkillSystem().ActiveSkills;
    auto runChained = [&](const std::string& script) {
        // The scripts get the addresses of the same five variables, so each effect starts from
        // what the one before left, and the order of the skills can change the result.
        runEffectScript(script, {{"Attack", &attack},
                                 {"Control", &control},
                                 {"Defence", &defence},
                                 {"Keep", &keep},
                                 {"HP", &hp}});
    };
    for (const clubsim::structs::Skill& skill : PlayerData.PassiveSkills) {
        runChained(std::string(passives[skill.Id].EffectScript));
    }
    APlayer* captain = CurrentClub->getCaptain();
    // The captain's lead skills apply to every placed player of the club, the captain included,
    // and come after the player's own passive skills.
    if (captain != nullptr) {
        // A copy: a lead skill's formula may reach the captain's card through the queries.
        const std::vector<clubsim::structs::Skill> leadSkills = captain->PlayerData.LeadSkills;
        for (const clubsim::structs::Skill& skill : leadSkills)
            runChained(std::string(passives[skill.Id].EffectScript));
    }

    // These are the base values after passive and lead skills, stored under -1, the key
    // getFixedProperty falls back to.
    AttackBySkill[-1] = attack;
    ControlBySkill[-1] = control;
    DefenceBySkill[-1] = defence;
    KeepBySkill[-1] = keep;
    HpBySkill[-1] = hp;
    // HP and InitHp take the base value; an active skill's effect on HP goes into HpBySkill alone.
    HP = hp;
    InitHp = hp;

    // Every active skill starts from the base values: their effects do not add up.
    for (const clubsim::structs::Skill& skill : PlayerData.ActiveSkills) {
        const clubsim::structs::ActiveSkillInfo& record = actives[skill.Id];
        // The key is the ID in the record, the same field getFixedProperty looks up, and not the
        // id on the card.
        const int key = record.ID;
        // Fresh copies for each skill: with a base attack of 90, two skills that add 10 each store
        // 100 and 100, not 100 and 110.
        float a = attack, c = control, d = defence, k = keep, h = hp;
        runEffectScript(std::string(record.EffectScript),
                        {{"Attack", &a}, {"Control", &c}, {"Defence", &d}, {"Keep", &k}, {"HP", &h}});
        AttackBySkill[key] = a;
        ControlBySkill[key] = c;
        DefenceBySkill[key] = d;
        KeepBySkill[key] = k;
        HpBySkill[key] = h;
    }
}

void APlayer::setInitHp(float hp) {
    HP = hp;
    InitHp = hp;
}

void APlayer::refresh() {
    HP = InitHp;
}

const std::string& APlayer::getName() {
    return GlobalData::sharedGlobalData()->GetPlayerName(PlayerData);
}

}  // namespace tq
