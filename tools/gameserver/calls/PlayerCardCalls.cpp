// One card's own calls: the lock of a card, its condition raised with stimulant, and its skills
// upgraded and re-rolled. Prices follow the configuration record the client previews them from.
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "formUp_types.h"
#include "lockUnlockPlayer_types.h"
#include "skillReset_types.h"
#include "skillUp_types.h"
#include "tools/gameserver/MatchEngine.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;
using clubsim::structs::Player;
using clubsim::structs::Skill;

constexpr int kSlots = 5;
constexpr int kMaxSkillLevel = 9;

Player* cardOf(UserState& user, int32_t playerId) {
    auto found = user.team.Players.find(playerId);
    return found == user.team.Players.end() ? nullptr : &found->second;
}

template <class Answer>
bool refuse(Answer& answer, const char* message) {
    answer.__set_Result(-1);
    answer.__set_Message(message);
    return false;
}

// Where a slot's skill is kept in a card (its list and its entry) and what it costs per level.
struct SlotPlace {
    std::vector<Skill> Player::*skills;
    std::vector<Skill> Player::*maxSkills;
    size_t entry;
    std::vector<clubsim::structs::skillLevelCostItem> clubsim::structs::skillLevelCost::*costs;
};
const SlotPlace kPlaces[kSlots] = {
    {&Player::PassiveSkills, &Player::MaxPassiveSkills, 0, &clubsim::structs::skillLevelCost::PassiveSkill},
    {&Player::ActiveSkills, &Player::MaxActiveSkills, 0, &clubsim::structs::skillLevelCost::ActiveSkill},
    {&Player::ActiveSkills, &Player::MaxActiveSkills, 1, &clubsim::structs::skillLevelCost::ActiveSkill},
    {&Player::LeadSkills, &Player::MaxLeadSkills, 0, &clubsim::structs::skillLevelCost::LeadSkill},
    {&Player::LegendSkills, &Player::MaxLegendSkills, 0, &clubsim::structs::skillLevelCost::LegendSkill},
};

// Whether the card's rank opens the slot (a slot the table does not list is closed).
bool slotOpen(const clubsim::structs::structGlobalVals& config, const Player& card, int slot) {
    auto required = config.SkillRankDic.find(int16_t(slot));
    return required != config.SkillRankDic.end() && int(card.Rank) >= int(required->second);
}

// The skill the card shows in the slot, or null.
Skill* shownSkill(Player& card, int slot) {
    std::vector<Skill>& list = card.*kPlaces[slot].maxSkills;
    return list.size() > kPlaces[slot].entry ? &list[kPlaces[slot].entry] : nullptr;
}

// 148: the server toggles the card's lock.
void answerLock(CallContext& context, const ts::lockUnlockPlayer::Request& request,
                ts::lockUnlockPlayer::Response& answer) {
    UserState& user = *context.user;
    if (!cardOf(user, request.PlayerId)) {
        refuse(answer, "This player is not in your squad.");
        return;
    }
    if (!user.lockedPlayers.erase(request.PlayerId)) user.lockedPlayers.insert(request.PlayerId);
    context.changed = true;
    answer.__set_PlayersState(playerStatesOf(user));
}

// The stimulant one step costs now, the card's condition first brought up to the clock (as the
// client previews it): -1 recovers to 0 after FormRecoverDuration, 0 sheds its count over time.
int stepPrice(const clubsim::structs::structGlobalVals& config, Player& card, int64_t now) {
    const std::vector<double>& costs = config.StimulantCostDef;
    const int count = config.MaxFormCount;
    const int duration = config.FormRecoverDuration;
    const int step = count > 0 ? duration / count : 0;
    if (card.Form > 1 || count <= 0 || step <= 0 || costs.size() < 3) return 0;
    const int64_t elapsed = now - int64_t(card.FormTime);
    auto up = [](double cost) { return int(std::min(2e9, std::max(0.0, std::ceil(cost)))); };
    if (card.Form < 0) {
        if (elapsed < duration) return up(costs[0] * std::ceil(double(duration - elapsed) / double(step)));
        card.__set_FormTime(int32_t(now));
        card.__set_FormCount(0);
        card.__set_Form(0);
        return up(costs[1] * count);
    }
    if (card.Form == 0 && elapsed >= step && card.FormCount >= 1) {
        const int64_t k = elapsed / step;
        if (k < card.FormCount) {
            card.__set_FormCount(int8_t(card.FormCount - k));
            card.__set_FormTime(int32_t(card.FormTime + k * step));
        } else {
            card.__set_FormCount(0);
            card.__set_FormTime(int32_t(now));
        }
        return up(costs[1] * count + costs[0] * card.FormCount);
    }
    return up(costs[size_t(card.Form) + 1] * count + costs[size_t(card.Form)] * card.FormCount);
}

// 150: the condition one step up for stimulant.
void answerFormUp(CallContext& context, const ts::formUp::Request& request, ts::formUp::Response& answer) {
    UserState& user = *context.user;
    Player* card = cardOf(user, request.TargetPlayerId);
    if (!card) {
        refuse(answer, "This player is not in your squad.");
        return;
    }
    if (card->Form >= 2) {
        refuse(answer, "This player is in top condition already.");
        return;
    }
    const int price = stepPrice(context.world.config, *card, context.now);
    if (user.base.Stimulant < price) {
        refuse(answer, "Not enough stimulant.");
        return;
    }
    user.base.__set_Stimulant(user.base.Stimulant - price);
    card->__set_Form(int8_t(card->Form + 1));
    card->__set_FormCount(0);
    card->__set_FormTime(int32_t(context.now));
    context.changed = true;
    answer.__set_PlayerWithNewForm(*card);
    answer.__set_StimulantLeft(user.base.Stimulant);
}

// 149: one level more of the slot's skill for coins and skill material.
void answerSkillUp(CallContext& context, const ts::skillUp::Request& request, ts::skillUp::Response& answer) {
    UserState& user = *context.user;
    const auto& config = context.world.config;
    Player* card = cardOf(user, request.TargetPlayerId);
    const int slot = request.SkillId;
    if (!card) {
        refuse(answer, "This player is not in your squad.");
        return;
    }
    if (slot < 0 || slot >= kSlots || !slotOpen(config, *card, slot) || !shownSkill(*card, slot)) {
        refuse(answer, "This skill is not unlocked.");
        return;
    }
    Skill* skill = shownSkill(*card, slot);
    if (skill->Level >= kMaxSkillLevel) {
        refuse(answer, "This skill is at its highest level.");
        return;
    }
    const auto& costs = config.SkillLevelCostDef.*kPlaces[slot].costs;
    const size_t level = size_t(std::max<int>(0, skill->Level));
    const int coins = level < costs.size() ? costs[level].SoftMoney : 0;
    const int material = level < costs.size() ? costs[level].SkillDrug : 0;
    if (user.base.SoftMoney < coins) {
        refuse(answer, "Not enough coins.");
        return;
    }
    if (user.base.SkillDrug < material) {
        refuse(answer, "Not enough skill material.");
        return;
    }
    user.base.__set_SoftMoney(user.base.SoftMoney - coins);
    user.base.__set_SkillDrug(user.base.SkillDrug - material);
    for (auto list : {kPlaces[slot].skills, kPlaces[slot].maxSkills}) {
        std::vector<Skill>& skills = card->*list;
        if (skills.size() > kPlaces[slot].entry)
            skills[kPlaces[slot].entry].__set_Level(int8_t(skills[kPlaces[slot].entry].Level + 1));
    }
    context.changed = true;
    answer.__set_PlayersState(playerStatesOf(user));
}

int lockValue(const clubsim::structs::structGlobalVals& config, const char* key) {
    auto found = config.SkillLockDef.find(key);
    return found == config.SkillLockDef.end() ? 0 : found->second;
}

// 151: the skills of the open slots that are not locked re-rolled among the skills of their
// kind, for diamonds and lockers (each lock the lockers do not cover multiplies the price). The
// draw is seeded by the club, the card and the diamonds before the reset, so it replays.
void answerSkillReset(CallContext& context, const ts::skillReset::Request& request,
                      ts::skillReset::Response& answer) {
    UserState& user = *context.user;
    const auto& config = context.world.config;
    Player* card = cardOf(user, request.TargetPlayerId);
    if (!card) {
        refuse(answer, "This player is not in your squad.");
        return;
    }
    bool locked[kSlots] = {};
    int lockCount = 0;
    int openCount = 0;
    for (int8_t slot : request.LockedSkillIdList) {
        if (slot < 0 || slot >= kSlots || !slotOpen(config, *card, slot) || locked[slot]) {
            refuse(answer, "A locked skill is not one of the card's open skills.");
            return;
        }
        locked[slot] = true;
        ++lockCount;
    }
    for (int slot = 0; slot < kSlots; ++slot) openCount += slotOpen(config, *card, slot) ? 1 : 0;
    if (openCount == 0 || lockCount > openCount - 1) {
        refuse(answer, "At least one skill must stay unlocked.");
        return;
    }
    const int per = lockValue(config, "SkillLockerCost");
    int need = 0;
    int lockers = 0;
    int beyond = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!locked[slot]) continue;
        need += per;
        if (need > user.base.SkillLocker) {
            ++beyond;
        } else {
            lockers = need;
        }
    }
    int diamonds = lockValue(config, "HardCostBase");
    for (int i = 0; i < beyond; ++i)
        diamonds = int(uint32_t(diamonds) * uint32_t(lockValue(config, "HardCostRate")));
    if (diamonds < 0 || user.base.HardMoney < diamonds) {
        refuse(answer, "Not enough diamonds.");
        return;
    }
    // The new skill of every slot the reset changes, drawn before anything is charged: a reset
    // that would change no slot (no skill shown, or none other of its kind) is refused for free.
    std::mt19937 draw(uint32_t(user.id) * 2654435761u ^ uint32_t(card->PlayerId) * 40503u ^
                      uint32_t(user.base.HardMoney));
    const clubsim::structs::SkillSystem& table = context.match.tables().skills;
    std::vector<std::pair<int, int16_t>> rolls;
    for (int slot = 0; slot < kSlots; ++slot) {
        Skill* shown = shownSkill(*card, slot);
        if (locked[slot] || !shown || !slotOpen(config, *card, slot)) continue;
        // The other skills of the same kind in the tables the matches play with; none already on
        // the card's list (nor drawn for another of its slots).
        std::vector<int16_t> pool;
        const std::vector<Skill>& list = card->*kPlaces[slot].maxSkills;
        auto taken = [&list, &rolls, slot](int16_t id) {
            for (const auto& roll : rolls)
                if (roll.second == id && kPlaces[roll.first].maxSkills == kPlaces[slot].maxSkills) return true;
            return std::any_of(list.begin(), list.end(), [id](const Skill& held) { return held.Id == id; });
        };
        if (slot == 1 || slot == 2) {
            auto current = table.ActiveSkills.find(shown->Id);
            for (const auto& entry : table.ActiveSkills) {
                if (current == table.ActiveSkills.end() || entry.second.SType == current->second.SType)
                    if (!taken(entry.first)) pool.push_back(entry.first);
            }
        } else {
            auto current = table.PassiveSkills.find(shown->Id);
            for (const auto& entry : table.PassiveSkills) {
                if (current == table.PassiveSkills.end() || entry.second.SType == current->second.SType)
                    if (!taken(entry.first)) pool.push_back(entry.first);
            }
        }
        if (pool.empty()) continue;
        rolls.emplace_back(slot, pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(draw)]);
    }
    if (rolls.empty()) {
        refuse(answer, "No skill of this player can change.");
        return;
    }
    for (const auto& [slot, id] : rolls) {
        for (auto list : {kPlaces[slot].skills, kPlaces[slot].maxSkills}) {
            std::vector<Skill>& skills = card->*list;
            if (skills.size() > kPlaces[slot].entry) skills[kPlaces[slot].entry].__set_Id(id);
        }
    }
    user.base.__set_HardMoney(user.base.HardMoney - diamonds);
    user.base.__set_SkillLocker(user.base.SkillLocker - lockers);
    context.changed = true;
    answer.__set_PlayerWithNewSkills(*card);
    answer.__set_PlayersState(playerStatesOf(user));
}

}  // namespace

void registerPlayerCardCalls(CallTable& table) {
    table.on<148>(answerLock);
    table.on<149>(answerSkillUp);
    table.on<150>(answerFormUp);
    table.on<151>(answerSkillReset);
}

}  // namespace clubsim::gameserver
