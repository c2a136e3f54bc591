#include "game/SelectTactics.h"

#include <cmath>
#include <limits>
#include <set>

namespace tq {
namespace {

// -1, 0 or 1 as a is below, equal to or above b; a value that is not a number sorts above
// every number, so sorting stays a strict weak order whatever the tables hold.
int compareNumbers(double a, double b) {
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan) return int(aNan) - int(bNan);
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The average fight value of the chosen entries above 0; false when there is none.
bool averageFightValue(const SelectTactics& candidate, double& average) {
    double sum = 0.0;
    int count = 0;
    for (const APlayer& player : candidate.ChosenPlayers) {
        if (player.FightValue > 0) {
            sum += player.FightValue;
            ++count;
        }
    }
    if (count == 0) return false;
    average = sum / count;
    return true;
}

double costOf(const SelectTactics& candidate) {
    return candidate.Tactics != nullptr ? candidate.Tactics->CostHp : 0.0;
}

}  // namespace

int SelectTactics::getPlayerCount() {
    std::set<int> counted;
    for (const APlayer& player : ChosenPlayers) {
        if (player.FightValue > 0) counted.insert(player.InstantId);
    }
    return int(counted.size());
}

float hpCostPerPlayer(const clubsim::structs::TacticsInfo& tactic, const std::string& slot0,
                      const std::string& slot1, const std::string& slot2) {
    const float cost = float(tactic.CostHp);
    const int slots = int(!slot0.empty()) + int(!slot1.empty()) + int(!slot2.empty());
    if (slots > 0) return cost / float(slots);
    if (cost == 0.0f || std::isnan(cost)) return std::numeric_limits<float>::quiet_NaN();
    return std::copysign(std::numeric_limits<float>::infinity(), cost);
}

APlayer makeNullPlayer() {
    APlayer placeholder;
    placeholder.IsNullPlayer = true;
    return placeholder;
}

bool CompTactics(boost::shared_ptr<SelectTactics> a, boost::shared_ptr<SelectTactics> b) {
    const int countA = a->getPlayerCount();
    const int countB = b->getPlayerCount();
    if (countA != countB) return countA > countB;
    const int cost = compareNumbers(costOf(*a), costOf(*b));
    if (cost != 0) return cost < 0;
    double averageA = 0.0;
    double averageB = 0.0;
    if (!averageFightValue(*a, averageA) || !averageFightValue(*b, averageB)) return false;
    return compareNumbers(averageA, averageB) > 0;
}

bool Comp(APlayer* a, APlayer* b) {
    if (std::isnan(a->FightValue)) return false;
    return std::isnan(b->FightValue) || a->FightValue > b->FightValue;
}

}  // namespace tq
