// The user-state patches of the state store: form states after a match, form recovery by the
// server clock, removing cards, the bag, diamonds, friends on a stage and the card sort key.
#include <climits>
#include <cmath>

#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "game/WrappingMath.h"
#include "platform/engine/Log.h"

namespace tq {
namespace {

// A cost computed in double precision, rounded up and kept inside int.
int roundCostUp(double cost) {
    // Rounding comes before the range tests, so 2.1 becomes 3 and -2.1 becomes -2. NaN compares
    // false with both limits and would reach the int conversion, which is undefined for it, so it
    // is answered with 0 first.
    const double up = std::ceil(cost);
    if (std::isnan(up)) return 0;
    if (up <= double(INT_MIN)) return INT_MIN;
    if (up >= double(INT_MAX)) return INT_MAX;
    return int(up);
}

// The value -1 marks a place or captaincy without a player. The scan does not stop at the first
// match, so a player entered in several places of one formation is cleared from each, and the
// position keys stay in the map.
void clearFromFormations(int playerId, std::map<int, clubsim::structs::TeamFormation>& formations) {
    for (auto& entry : formations) {
        auto& formation = entry.second;
        if (formation.Captain == playerId) formation.Captain = -1;
        for (auto& place : formation.TeamPositions.position2players) {
            if (place.second == int64_t(playerId)) place.second = -1;
        }
    }
}

}  // namespace

// Players are looked up with find, so a form for an unknown id is skipped and never creates an
// empty player.
void GlobalData::updateTeamPlayerState(PlayerForms_t& forms) {
    for (const auto& entry : forms) {
        auto player = UserTeam.Players.find(entry.first);
        if (player == UserTeam.Players.end()) continue;
        player->second.__set_Form(entry.second.Form);
        player->second.__set_FormCount(entry.second.FormCount);
        player->second.__set_FormTime(entry.second.FormTime);
    }
}

// Brings the stored form up to the server clock and returns a price for the resulting state. An
// unknown player, a Form above 1 or an unusable configuration gives 0 and changes nothing.
int GlobalData::updatePlayerState(int playerId) {
    auto found = UserTeam.Players.find(playerId);
    if (found == UserTeam.Players.end()) return 0;
    clubsim::structs::Player& p = found->second;
    if (p.Form > 1) return 0;

    const std::vector<double>& costs = GlobalVals.StimulantCostDef;
    const int maxCount = GlobalVals.MaxFormCount;
    const int duration = GlobalVals.FormRecoverDuration;
    const int step = maxCount > 0 ? duration / maxCount : 0;
    // The recovery is counted in steps of duration / count and priced from three cost values;
    // a configuration without them cannot be computed with.
    if (maxCount <= 0 || step <= 0 || costs.size() < 3) {
        engine::log(
            "updatePlayerState: form recovery not computable (MaxFormCount %d, FormRecoverDuration %d, "
            "%zu stimulant costs)",
            maxCount, duration, costs.size());
        return 0;
    }

    const int now = getCurServerTime();
    const int64_t elapsed = int64_t(now) - int64_t(p.FormTime);

    // A negative form lasts the whole duration. With duration 3600 and count 3 a step is 1200;
    // after 1000 the remaining 2600 is 2.17 steps, priced as 3 times costs[0]. Once the duration
    // has passed, the player moves to Form 0 with no count.
    if (p.Form < 0) {
        if (elapsed < duration) {
            const float steps = std::ceil(float(int64_t(duration) - elapsed) / float(step));
            return roundCostUp(costs[0] * double(steps));
        }
        p.__set_FormTime(now);
        p.__set_FormCount(0);
        p.__set_Form(0);
        return roundCostUp(costs[1] * maxCount);
    }

    // One count is used up per whole step. With step 1200, FormCount 3 and 2500 elapsed, k is 2
    // and one count remains.
    if (p.Form == 0 && elapsed >= step && p.FormCount >= 1) {
        const int64_t k = elapsed / step;
        if (k < p.FormCount) {
            p.__set_FormCount(int8_t(p.FormCount - k));
            // The time moves on by whole steps only, 2400 in that example, so the 100 already
            // spent on the next step still counts at the next call. Storing now here would lose
            // it.
            p.__set_FormTime(int32_t(int64_t(p.FormTime) + k * step));
        } else {
            p.__set_FormCount(0);
            p.__set_FormTime(now);
        }
        // FormCount is read after the update above, so the price is based on the reduced count.
        return roundCostUp(costs[1] * maxCount + costs[0] * p.FormCount);
    }

    // Form can only be 0 or 1 here, so the highest index is 2, which the size test above covers.
    // Form 1 is priced as costs[2] times the maximum count plus costs[1] times FormCount.
    return roundCostUp(costs[size_t(p.Form) + 1] * maxCount + costs[size_t(p.Form)] * p.FormCount);
}

// Formations hold only player ids, so both sets must be cleared along with the player, or they
// would keep pointing at one that is gone.
void GlobalData::removePlayer(int playerId) {
    UserTeam.Players.erase(playerId);
    clearFromFormations(playerId, UserTeam.Formations);
    clearFromFormations(playerId, ChampionFormation.formationList);
}

void GlobalData::removePlayerFromFormation(int playerId,
                                           std::map<int, clubsim::structs::TeamFormation>& formations) {
    clearFromFormations(playerId, formations);
}

// An Id that occurs twice in the list adds up, because the second entry finds the one just
// inserted. The sound plays once per call, even for an empty list.
void GlobalData::insertGoodsToBag(GoodsList_t& goods) {
    for (const auto& item : goods) {
        auto held = Bag.find(item.Id);
        if (held != Bag.end()) {
            held->second.Quantity = wrapAdd32(held->second.Quantity, item.Quantity);
        } else {
            Bag.emplace(item.Id, item);
        }
    }
    QuorvelLib::SoundUtils::playSfx("res/sounds/gotGoods.mp3");
}

// Removing as many as are held, or more, erases the entry, so no zero or negative remainder is
// stored by that path. The subtraction is done in 64 bits to keep it from overflowing.
void GlobalData::removeGoodsFromBag(GoodsList_t& goods) {
    for (const auto& item : goods) {
        auto held = Bag.find(item.Id);
        if (held == Bag.end()) continue;
        const int64_t left = int64_t(held->second.Quantity) - item.Quantity;
        if (left <= 0) {
            Bag.erase(held);
        } else {
            held->second.Quantity = int32_t(left);
        }
    }
}

void GlobalData::addHardMoney(int amount) {
    Userbase.HardMoney = wrapAdd32(Userbase.HardMoney, amount);
    QuorvelLib::SoundUtils::playSfx("res/sounds/gotHard.mp3");
}

GlobalData::Friends_t GlobalData::getFriendsOnStage(int stageId) {
    Friends_t onStage;
    for (const auto& user : Friends) {
        if (user.LastNormalId == stageId) onStage.push_back(user);
    }
    return onStage;
}

// The fields are stacked as decimal digits. RankMax 4, Rank 3, Advance 2 and Level 50 give 500000
// + 30000 + 2000 + 50 = 532050. An even RankMax is raised by one, so 4 and 5 weigh the same. The
// order by field holds while Rank and Advance stay below 10 and Level below 1000.
int GlobalData::getPlayerSortValue(clubsim::structs::Player& player) {
    int32_t rankMax = player.RankMax;
    if (rankMax % 2 == 0) rankMax += 1;
    int32_t key = wrapMul32(rankMax, 100000);
    key = wrapAdd32(key, wrapMul32(int32_t(player.Rank), 10000));
    key = wrapAdd32(key, wrapMul32(player.Advance, 1000));
    return wrapAdd32(key, player.Level);
}

}  // namespace tq
