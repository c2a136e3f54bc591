// The tactics choice of a match club: which row of the tactics table one attack plays, which
// three players of the club carry it and which three of the opponent defend.
#include <algorithm>

#include "framework/StringUtils.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "game/ScriptRuns.h"
#include "game/SelectTactics.h"
#include "game/WorkingContext.h"

namespace tq {
namespace {

// The filter, sorter and technique filter of one slot of a tactic, for its attack or defence.
struct SlotScripts {
    // These point into the tactic's row and are not copies, so the row must outlive them.
    std::string* filter;
    std::string* sorter;
    std::string* tecFilter;
};

SlotScripts slotScripts(clubsim::structs::TacticsInfo& tactic, bool attack, int slot) {
    switch (slot) {
        case 0:
            return attack ? SlotScripts{&tactic.Filter0, &tactic.Sorter0, &tactic.TecFilter0}
                          : SlotScripts{&tactic.OFilter0, &tactic.OSorter0, &tactic.OTecFilter0};
        case 1:
            return attack ? SlotScripts{&tactic.Filter1, &tactic.Sorter1, &tactic.TecFilter1}
                          : SlotScripts{&tactic.OFilter1, &tactic.OSorter1, &tactic.OTecFilter1};
        default:
            return attack ? SlotScripts{&tactic.Filter2, &tactic.Sorter2, &tactic.TecFilter2}
                          : SlotScripts{&tactic.OFilter2, &tactic.OSorter2, &tactic.OTecFilter2};
    }
}

// A list that is too short yields 0, the id of a default-built player, so a missing entry and an
// empty slot compare as equal.
int instantIdAt(const std::vector<APlayer>& players, size_t slot) {
    return slot < players.size() ? players[slot].InstantId : 0;
}

// Compares slot by slot: attackers 7, 8, 9 and 8, 7, 9 are different line-ups, although the same
// three players take part.
bool sameSixPlayers(const SelectTactics& a, const SelectTactics& b) {
    for (size_t slot = 0; slot < 3; ++slot) {
        if (instantIdAt(a.ChosenPlayers, slot) != instantIdAt(b.ChosenPlayers, slot)) return false;
        if (instantIdAt(a.OppoPlayers, slot) != instantIdAt(b.OppoPlayers, slot)) return false;
    }
    return true;
}

// Pointers to the entries of a candidate's list, null for a null player.
std::vector<APlayer*> pointersTo(std::vector<APlayer>& players) {
    // The pointers lead into the vector itself, so it must not grow or shrink while they are in
    // use.
    std::vector<APlayer*> pointers;
    for (APlayer& player : players) pointers.push_back(player.IsNullPlayer ? nullptr : &player);
    return pointers;
}

// Appends the club's own players behind the chosen copies (null for a null player), giving
// them the fight value and active skill of the copy.
void appendOwnPlayers(AClub* club, std::vector<APlayer>& chosen, std::vector<APlayer*>& out) {
    for (const APlayer& copy : chosen) {
        // The copy is matched to the club's player by id, so that later changes reach the real
        // match player. One entry is appended per copy, null included, which keeps the index equal
        // to the slot.
        APlayer* own = (copy.IsNullPlayer || club == nullptr) ? nullptr : club->getPlayer(copy.InstantId);
        if (own != nullptr) {
            own->setFightValue(copy.FightValue);
            own->setActiveSkillId(copy.ActiveSkillId);
        }
        out.push_back(own);
    }
}

}  // namespace

void AClub::initTacticsSystem() {
    for (const auto& row : GlobalData::sharedGlobalData()->TacticsSystem.Tacticses) {
        // Keyed by the row's ID, the same field get3Player looks up, and not by the key of the
        // table. Running this again restores the full counts.
        TacticsRemainTriggerCounts[row.second.ID] = row.second.TriggerMax;
    }
}

int AClub::getTacticsRemainTriggerCount(std::string tacticId) {
    return TacticsRemainTriggerCounts[tacticId];
}

void AClub::subTacticsRemainTriggerCount(std::string tacticId) {
    int& remaining = TacticsRemainTriggerCounts[tacticId];
    remaining = std::max(0, remaining - 1);
}

float AClub::getAttackHpCost2(clubsim::structs::TacticsInfo& tactic) {
    return hpCostPerPlayer(tactic, tactic.Filter0, tactic.Filter1, tactic.Filter2);
}

APlayer* AClub::getPlayerBy(APlayers_t& candidates, std::string& filter, std::string& sorter,
                            std::string& tecFilter, float minHp) {
    WorkingContextScope scope;
    std::vector<APlayer*> passing;
    for (auto& entry : candidates) {
        APlayer* player = entry.second.get();
        // A player with exactly minHp still qualifies. Those below are dropped before any script
        // runs for them.
        if (player->getHP() < minHp) continue;
        // The scripts receive no player as an argument, so the working player has to be set before
        // the filter and the sorter run.
        setWorkingPlayer(player);
        if (!runFilterScript(filter)) continue;
        passing.push_back(player);
        setActiveSkillFilter(tecFilter.c_str());
        // The map shares its players with the club, so this score lands on the real match player
        // and stays there until another choice rates the same player.
        player->setFightValue(runSorterScript(sorter));
    }
    if (passing.empty()) return nullptr;
    // The sort is stable and the map is walked in ascending id order, so among players that Comp
    // ranks equal the lowest id wins.
    std::stable_sort(passing.begin(), passing.end(), Comp);
    APlayer* best = passing.front();
    // Taking the winner out keeps one player from filling two slots, and keeps a later slot's
    // sorter from overwriting the fight value the winner was chosen with. The erase relies on the
    // map key being the player's InstantId, as initAPlayers sets it.
    candidates.erase(best->getInstantId());
    return best;
}

boost::shared_ptr<SelectTactics> AClub::get3Player(clubsim::structs::TacticsInfo& tactic, bool attack,
                                                   std::vector<APlayer*>* oppoAttackers) {
    // Copies the map but not the players: picks can be erased from it while the club keeps its
    // full list.
    APlayers_t candidates = APlayers;
    const int remaining = TacticsRemainTriggerCounts[tactic.ID];
    // The use count limits attacks alone; a defence is chosen whatever the count is.
    if (attack && remaining < 1) return boost::shared_ptr<SelectTactics>();
    const float minHp =
        attack ? getAttackHpCost2(tactic) : GlobalData::sharedGlobalData()->getDefendHpCost(tactic);

    WorkingContextScope scope;
    setWorkingOppoPlayer(nullptr);
    // Indexed by slot, not by order of choice, since the slots are served in the order 2, 0, 1 and
    // a player taken early is gone for the later ones.
    APlayer* picks[3] = {nullptr, nullptr, nullptr};
    // The last slot chooses first.
    for (int slot : {2, 0, 1}) {
        SlotScripts scripts = slotScripts(tactic, attack, slot);
        // An empty filter means the tactic does not use this slot; it stays null without making
        // the attack fail.
        if (scripts.filter->empty()) continue;
        if (!attack) {
            const bool faced = oppoAttackers != nullptr && size_t(slot) < oppoAttackers->size();
            // Set anew for each defence slot, to null if need be, so that no slot is judged
            // against the attacker of the slot before.
            setWorkingOppoPlayer(faced ? (*oppoAttackers)[size_t(slot)] : nullptr);
        }
        picks[slot] = getPlayerBy(candidates, *scripts.filter, *scripts.sorter, *scripts.tecFilter, minHp);
        // An attack needs a player for every slot that has a filter, while a defence goes on with
        // a gap.
        if (picks[slot] == nullptr && attack) return boost::shared_ptr<SelectTactics>();
    }

    boost::shared_ptr<SelectTactics> candidate(new SelectTactics());
    candidate->Tactics = &tactic;
    for (APlayer* pick : picks)
        candidate->ChosenPlayers.push_back(pick != nullptr ? *pick : makeNullPlayer());
    if (attack) {
        // A defence slot always has an attacker to face when a later slot has one.
        std::vector<APlayer>& chosen = candidate->ChosenPlayers;
        // Slot 1 is filled before slot 0 so that a lone attacker can spread: with picks null,
        // null, 9 and both defence filters set the result is 9, 9, 9. In the opposite order slot 0
        // would copy a slot that is still empty.
        if (chosen[1].IsNullPlayer && !tactic.OFilter1.empty()) chosen[1] = chosen[2];
        if (chosen[0].IsNullPlayer && !tactic.OFilter0.empty()) chosen[0] = chosen[1];
    }
    candidate->ResourceFile = tactic.ResourceFile;
    return candidate;
}

void AClub::getDefendPlayers(std::vector<APlayer*>& defenders, clubsim::structs::TacticsInfo& tactic,
                             std::vector<APlayer*>* attackers) {
    // The result needs no null check, because get3Player returns empty in its attack branches
    // alone.
    boost::shared_ptr<SelectTactics> defence = get3Player(tactic, false, attackers);
    for (const APlayer& copy : defence->ChosenPlayers) {
        defenders.push_back(copy.IsNullPlayer ? nullptr : getPlayer(copy.InstantId));
    }
}

void AClub::getEqualTactics(Candidates_t& sorted, SelectTactics* reference, Candidates_t* equal) {
    for (const boost::shared_ptr<SelectTactics>& candidate : sorted) {
        const bool same =
            candidate.get() == reference || (candidate->Tactics->CostHp == reference->Tactics->CostHp &&
                                             sameSixPlayers(*candidate, *reference));
        if (same) equal->push_back(candidate);
    }
}

boost::shared_ptr<SelectTactics> AClub::getTeamTactics(std::vector<APlayer*>& attackers,
                                                       std::vector<APlayer*>& defenders,
                                                       clubsim::structs::TacticsInfo& tactic,
                                                       AClub* opponent) {
    Candidates_t candidates;
    for (auto& row : GlobalData::sharedGlobalData()->TacticsSystem.Tacticses) {
        boost::shared_ptr<SelectTactics> candidate = get3Player(row.second, true, nullptr);
        if (!candidate) continue;
        candidates.push_back(candidate);
        // The defenders are judged against the candidate's copies, which hold the fight values of
        // this row's choice.
        std::vector<APlayer*> rowAttackers = pointersTo(candidate->ChosenPlayers);
        std::vector<APlayer*> rowDefenders;
        if (opponent != nullptr) opponent->getDefendPlayers(rowDefenders, row.second, &rowAttackers);
        rowDefenders.resize(3, nullptr);
        for (APlayer* defender : rowDefenders) {
            // Copied at once, because the choice for the next row may give the same defender a new
            // fight value.
            candidate->OppoPlayers.push_back(defender != nullptr ? *defender : makeNullPlayer());
        }
    }
    if (candidates.empty()) return boost::shared_ptr<SelectTactics>();

    // Candidates that tie on every key keep the order of the table's keys.
    std::stable_sort(candidates.begin(), candidates.end(), CompTactics);
    Candidates_t equal;
    getEqualTactics(candidates, candidates.front().get(), &equal);
    // The reference is always in the list, so there is at least one candidate to draw from.
    boost::shared_ptr<SelectTactics> chosen = equal[size_t(QuorvelLib::getRandom(int(equal.size())))];

    // Rating the later rows may have overwritten the fight values on the real players, so the
    // chosen candidate's values are written back here for both clubs.
    appendOwnPlayers(this, chosen->ChosenPlayers, attackers);
    appendOwnPlayers(opponent, chosen->OppoPlayers, defenders);
    // The caller gets a copy of the row. Neither the remaining uses nor any HP are lowered here.
    tactic = *chosen->Tactics;
    return chosen;
}

}  // namespace tq
