#pragma once
// One candidate of the tactics choice: a row of the tactics table with the three attackers it
// would play and the three defenders the opponent would put against them, each a copy of the
// match player as rated at the time (a null player for an empty slot).
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "game/APlayer.h"
#include "tacticsSystem_types.h"

namespace tq {

struct SelectTactics {
    // Attackers (or, for a defence candidate, defenders), slots 0, 1, 2.
    std::vector<APlayer> ChosenPlayers;
    std::string ResourceFile;
    clubsim::structs::TacticsInfo* Tactics = nullptr;  // the store's row, not owned
    // The opponent's defenders, slots 0, 1, 2; filled by the choice of a club's attack.
    std::vector<APlayer> OppoPlayers;

    // Distinct players among the chosen ones with a fight value above 0.
    int getPlayerCount();
};

// A tactic's CostHp, in single precision, shared among the slots whose given script is set.
// With none set the share follows IEEE division by zero: infinite for a cost other than 0
// (so nobody covers it), not a number for 0 (which excludes nobody).
float hpCostPerPlayer(const clubsim::structs::TacticsInfo& tactic, const std::string& slot0,
                      const std::string& slot1, const std::string& slot2);

// The placeholder of an empty slot.
APlayer makeNullPlayer();

// The tactic order: more counted players first, then the lower cost, then the higher average
// fight value of the chosen entries above 0.
bool CompTactics(boost::shared_ptr<SelectTactics> a, boost::shared_ptr<SelectTactics> b);
// Whether a has the higher fight value; a value that is not a number ranks below every number.
bool Comp(APlayer* a, APlayer* b);

}  // namespace tq
