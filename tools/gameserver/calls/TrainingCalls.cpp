// Training a card: feeding it other cards and training goods (levelUp), or spending ball soul
// for one level (levelUpSoul), by the configuration's card tables. A card never passes the
// club's level: at the club level its experience stops one point short of the next level.
#include <algorithm>
#include <cmath>
#include <set>

#include "levelUpSoul_types.h"
#include "levelUp_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;
using clubsim::structs::Player;

// A rule refusal: the screen shows the message and keeps the choice.
constexpr int8_t kRefused = 2;

// Ranks count from 0 and levels from 1, so rank 2 at level 5 reads grid[2][4]. Anything outside
// the grid gives 0 instead of failing, which makes a missing entry worth or cost nothing.
int cell(const std::vector<std::vector<int32_t>>& grid, int rank, int level) {
    if (rank < 0 || size_t(rank) >= grid.size() || level < 1 ||
        size_t(level - 1) >= grid[size_t(rank)].size())
        return 0;
    return grid[size_t(rank)][size_t(level - 1)];
}

const std::vector<std::vector<int32_t>>& needGrid(CallContext& context) {
    return context.world.config.CardExpNeedDef.CardExpNeedGrid;
}

// A rank's row holds one step per level-up, so 99 entries allow level 100. A rank without a row
// has a top level of 1, which rules out training.
int maxLevel(CallContext& context, int rank) {
    const auto& grid = needGrid(context);
    return rank >= 0 && size_t(rank) < grid.size() ? int(grid[size_t(rank)].size()) + 1 : 1;
}

// The experience that takes a card from this level to the next; 0 at the top level, where there is
// no next.
int need(CallContext& context, int rank, int level) {
    return level < maxLevel(context, rank) ? cell(needGrid(context), rank, level) : 0;
}

// An empty table means no change in price; a rank outside the table takes the last rate.
double rankRate(CallContext& context, int rank) {
    const auto& rates = context.world.config.RankMoneyRate;
    if (rates.empty()) return 1.0;
    return rank >= 0 && size_t(rank) < rates.size() ? rates[size_t(rank)] : rates.back();
}

}  // namespace

// Outside the unnamed namespace because the training rooms use it too. Exp counts from the start
// of the current level, so old and new experience are pooled and each level-up takes its step out.
// With 250 pooled at level 3 and steps of 100, 120 and 130, the card reaches level 5 with 30 left.
void addExperience(CallContext& context, Player& card, int exp, int clubLevel) {
    const int rank = int(card.Rank);
    const int top = maxLevel(context, rank);
    int level = card.Level;
    long long pool = (long long)card.Exp + exp;
    while (level < top) {
        const int step = need(context, rank, level);
        // Tested before a step is spent, so the card cannot rise above the club. At club level 4
        // the same card stops at level 4 with 150 pooled, cut to 119 by the step of 120; the rest
        // is lost. The max keeps a step of 0 from giving negative experience.
        if (level >= clubLevel) {
            if (pool > step - 1) pool = std::max(step - 1, 0);
            break;
        }
        if (pool < step) break;
        pool -= step;
        ++level;
    }
    // No experience is kept at the rank's top level.
    if (level >= top) pool = 0;
    card.__set_Level(int16_t(level));
    card.__set_Exp(int32_t(pool));
}

namespace {

// Why the card cannot be trained at all, or empty.
std::string trainingRefusal(CallContext& context, const UserState& user, const Player& card) {
    if (card.Level >= maxLevel(context, int(card.Rank))) return "This player is at his maximum level.";
    // The same cap as in addExperience: a card at the club's level can still be trained until it
    // is one point short. With a step of 120 it is accepted at 118 and refused at 119.
    if (card.Level >= user.base.Level && card.Exp >= need(context, int(card.Rank), card.Level) - 1)
        return "This player has reached your club level.";
    return "";
}

// Takes the two fields by reference, so one function serves both answer types.
void refuse(int8_t result, const std::string& message, int8_t& resultField, std::string& messageField) {
    resultField = result;
    messageField = message;
}

// 19
void answerLevelUp(CallContext& context, const ts::levelUp::Request& request, ts::levelUp::Response& answer) {
    UserState& user = *context.user;
    auto target = user.team.Players.find(request.TargetPlayerId);
    if (target == user.team.Players.end()) {
        refuse(-1, "This player is not in your squad.", answer.Result, answer.Message);
        return;
    }
    // Taken before anything changes. It goes out even with the refusals below and also tells which
    // cards may not be fed.
    const std::map<int32_t, int8_t> states = playerStatesOf(user);
    answer.__set_PlayersState(states);
    std::string why = trainingRefusal(context, user, target->second);
    if (!why.empty()) {
        refuse(kRefused, why, answer.Result, answer.Message);
        return;
    }
    const auto& config = context.world.config;
    std::set<int32_t> cards(request.SourcePlayerIdList.begin(), request.SourcePlayerIdList.end());
    std::set<int32_t> goods(request.SourceGoodsIdList.begin(), request.SourceGoodsIdList.end());
    // A set drops repeats, so a shorter set reveals them: the ids 7, 7 give one element for a list
    // of two.
    if (cards.size() != request.SourcePlayerIdList.size() ||
        goods.size() != request.SourceGoodsIdList.size()) {
        refuse(-1, "An item is named twice.", answer.Result, answer.Message);
        return;
    }
    if (cards.empty() && goods.empty()) {
        refuse(kRefused, "Choose cards to feed first.", answer.Result, answer.Message);
        return;
    }
    // From here to the coin check the loops only test and add up, so a refusal at any item leaves
    // the squad, bag and coins untouched.
    int exp = 0;
    double base = 0;
    for (int32_t id : cards) {
        auto card = user.team.Players.find(id);
        if (id == request.TargetPlayerId || card == user.team.Players.end()) {
            refuse(-1, "A fed card is not in your squad.", answer.Result, answer.Message);
            return;
        }
        if (states.count(id)) {
            refuse(kRefused, "Cards in a line-up cannot be fed.", answer.Result, answer.Message);
            return;
        }
        const int rank = int(card->second.Rank);
        // What a fed card gives and costs depends on its rank and level alone; the experience it
        // has gathered towards its next level is not counted.
        exp += cell(config.CardExpSupplyDef.CardExpSupplyGrid, rank, card->second.Level);
        base += cell(config.CardSoftMoneyNeedDef.CardSoftMoneyNeedGrid, rank, card->second.Level);
    }
    for (int32_t id : goods) {
        auto item = user.bag.find(id);
        if (item == user.bag.end() || item->second.Category != clubsim::structs::CategoryType::Exp) {
            refuse(-1, "A fed item is not training goods of your bag.", answer.Result, answer.Message);
            return;
        }
        // The game takes a fed entry out of its bag whole, so every unit of its stack is used:
        // each gives its training value and costs its coins.
        const int units = std::max<int>(1, item->second.Quantity);
        exp += item->second.TrainValue * units;
        // Guards the division; with a ratio of 0, goods cost no coins. The price is rounded per
        // unit before it is multiplied: a value of 50 at a ratio of 4 is 12.5, rounded to 13, so
        // three units add 39.
        if (config.GoodsExp2MoneyNeed != 0.0)
            base += std::round(double(item->second.TrainValue) / config.GoodsExp2MoneyNeed) * units;
    }
    // The rate is that of the trained card's rank, not of the fed ones, and fractions of a coin
    // are dropped.
    const int coins = int(rankRate(context, int(target->second.Rank)) * base);
    if (user.base.SoftMoney < coins) {
        refuse(kRefused, "Not enough coins.", answer.Result, answer.Message);
        return;
    }
    user.base.__set_SoftMoney(user.base.SoftMoney - coins);
    // Experience beyond the caps is lost, while the fed cards, goods and coins are used up in
    // full.
    addExperience(context, target->second, exp, user.base.Level);
    answer.UpdatedPlayer[target->first] = target->second;
    for (int32_t id : cards) {
        user.team.Players.erase(id);
        // Clears the fed card from the places and captaincy of both teams' formations, so that
        // none refers to a card that no longer exists. 0 marks an empty place or no captain.
        for (auto* team : {&user.team, &user.cupTeam}) {
            for (auto& formation : team->Formations) {
                for (auto& place : formation.second.TeamPositions.position2players) {
                    if (place.second == id) place.second = 0;
                }
                if (formation.second.Captain == id) formation.second.__set_Captain(0);
            }
        }
    }
    for (int32_t id : goods) user.bag.erase(id);
    answer.__set_UsedPlayerIdList(std::vector<int32_t>(cards.begin(), cards.end()));
    answer.__set_SoftMoney(user.base.SoftMoney);
    // Computed again because the squad and formations have changed since the answer was first
    // filled.
    answer.__set_PlayersState(playerStatesOf(user));
    context.changed = true;
}

// 20
void answerLevelUpSoul(CallContext& context, const ts::levelUpSoul::Request& request,
                       ts::levelUpSoul::Response& answer) {
    UserState& user = *context.user;
    auto target = user.team.Players.find(request.TargetPlayerId);
    if (target == user.team.Players.end()) {
        refuse(-1, "This player is not in your squad.", answer.Result, answer.Message);
        return;
    }
    answer.__set_PlayersState(playerStatesOf(user));
    Player& card = target->second;
    std::string why = trainingRefusal(context, user, card);
    // Stricter than feeding, which may still fill up a card at the club's level: souls buy a whole
    // level, and addExperience would not grant it there.
    if (why.empty() && card.Level >= user.base.Level) why = "This player has reached your club level.";
    if (!why.empty()) {
        refuse(kRefused, why, answer.Result, answer.Message);
        return;
    }
    const auto& config = context.world.config;
    // Just what is left to the next level: a step of 120 with 50 gathered leaves 70.
    const int missing = need(context, int(card.Rank), card.Level) - card.Exp;
    // Souls are rounded up, and coins are priced on that rounded number. For 70 missing at 0.25
    // souls each, 17.5 becomes 18; at 2.5 coins a soul that is 45, and a rank rate of 1.5 makes
    // 67.5, cut to 67.
    const int soul = int(std::ceil(config.Exp2BallSoul * double(missing)));
    const int coins =
        int(rankRate(context, int(card.Rank)) * std::ceil(config.BallSoul2SoftMoney * double(soul)));
    if (user.base.BallSoul < soul) {
        refuse(kRefused, "Not enough souls.", answer.Result, answer.Message);
        return;
    }
    if (user.base.SoftMoney < coins) {
        refuse(kRefused, "Not enough coins.", answer.Result, answer.Message);
        return;
    }
    user.base.__set_BallSoul(user.base.BallSoul - soul);
    user.base.__set_SoftMoney(user.base.SoftMoney - coins);
    // Adding exactly the missing amount fills the step, so the card rises one level and starts it
    // with 0 experience. card refers to the squad's own entry, so the change is kept and the
    // answer below shows the new state.
    addExperience(context, card, missing, user.base.Level);
    answer.__set_UpdatedPlayer(card);
    answer.__set_BallSoulLeft(user.base.BallSoul);
    answer.__set_SoftMoneyLeft(user.base.SoftMoney);
    context.changed = true;
}

}  // namespace

// Both handlers are hidden in the unnamed namespace and become reachable only through this table.
void registerTrainingCalls(CallTable& table) {
    table.on<19>(answerLevelUp);
    table.on<20>(answerLevelUpSoul);
}

}  // namespace clubsim::gameserver
