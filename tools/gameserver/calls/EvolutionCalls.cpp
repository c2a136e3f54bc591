// Rank-up (rankUp) and breakthrough (breakthrough) of a card by the configuration: one uniform of
// the next rank for each of the five suit slots (Group 1 to 5) and coins, and for a breakthrough
// general fragments. Each uniform used loses one of its quantity; the last one leaves the bag.
#include "breakthrough_types.h"
#include "rankUp_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;
using clubsim::structs::Player;

// A rule refusal: the screen shows the message and stays.
constexpr int8_t kRefused = 2;
constexpr int kSlots = 5;

// Narrows a rank to the signed byte used to look up the rank-keyed config maps. Ranks up to 127
// keep their value; 200 would become -56.
int8_t rankKey(int rank) {
    return int8_t(uint8_t(rank & 0xFF));
}

// A rank outside the list yields 0 instead of reading past the end, so a step with no price entry
// costs no coins. With three entries, rank 2 reads the last one and rank 3 gives 0.
int byRank(const std::vector<int32_t>& list, int rank) {
    return rank >= 0 && size_t(rank) < list.size() ? list[size_t(rank)] : 0;
}

// Why the step cannot be taken with these goods and coins, or empty.
std::string stepRefusal(CallContext& context, UserState& user, const Player& card,
                        const std::vector<int32_t>& goods, int coins) {
    const auto& config = context.world.config;
    const int rank = int(card.Rank);
    // A rank without an entry here has no club level requirement.
    auto minimum = config.PlayerRank2MinUserLevelDic.find(rankKey(rank));
    if (minimum != config.PlayerRank2MinUserLevelDic.end() && minimum->second > user.base.Level)
        return "Your club level is too low.";
    // Must come before the loop, which indexes goods once per slot without a bounds check.
    if (goods.size() != size_t(kSlots)) return "Fill every kit slot first.";
    for (int slot = 0; slot < kSlots; ++slot) {
        auto item = user.bag.find(goods[size_t(slot)]);
        // Slots count from 0 but groups from 1: for a card of rank 3, slot 0 takes a uniform of
        // group 1 and rank 4. As each slot wants a different group, one id cannot fill two slots,
        // so a quantity of 1 is enough.
        if (item == user.bag.end() || item->second.Category != clubsim::structs::CategoryType::Uniform ||
            item->second.Group != slot + 1 || int(item->second.Rank) != rank + 1 || item->second.Quantity < 1)
            return "A kit item does not fit its slot.";
    }
    if (user.base.SoftMoney < coins) return "Not enough coins.";
    return "";
}

// Call only after stepRefusal has returned empty; an id not in the bag is skipped here without any
// error.
void useGoods(UserState& user, const std::vector<int32_t>& goods) {
    for (int32_t id : goods) {
        auto item = user.bag.find(id);
        if (item == user.bag.end()) continue;
        if (item->second.Quantity <= 1)
            user.bag.erase(item);
        else
            item->second.__set_Quantity(item->second.Quantity - 1);
    }
}

// 21
void answerRankUp(CallContext& context, const ts::rankUp::Request& request, ts::rankUp::Response& answer) {
    UserState& user = *context.user;
    auto target = user.team.Players.find(request.TargetPlayerId);
    if (target == user.team.Players.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("This player is not in your squad.");
        return;
    }
    answer.__set_PlayersState(playerStatesOf(user));
    // A reference into the squad, so writing card.Rank below changes the user's own card.
    Player& card = target->second;
    const int rank = int(card.Rank);
    const int coins = byRank(context.world.config.RankUpMoney, rank);
    // The first reason found wins, so a card at its top rank is refused before its goods are
    // looked at.
    std::string why = rank < int(card.RankMax) ? "" : "This player is at his top rank.";
    if (why.empty()) why = stepRefusal(context, user, card, request.SourceGoodsIdList, coins);
    if (!why.empty()) {
        answer.__set_Result(kRefused);
        answer.__set_Message(why);
        return;
    }
    // Every check is done by now, so a refusal leaves bag, coins and rank untouched.
    useGoods(user, request.SourceGoodsIdList);
    user.base.__set_SoftMoney(user.base.SoftMoney - coins);
    card.Rank = clubsim::structs::RankDef::type(rank + 1);
    // Set after the rank is raised, so the answer shows the new rank.
    answer.__set_RankupPlayer(card);
    answer.__set_SoftMoney(user.base.SoftMoney);
    context.changed = true;
}

// 23
void answerBreakthrough(CallContext& context, const ts::breakthrough::Request& request,
                        ts::breakthrough::Response& answer) {
    UserState& user = *context.user;
    auto target = user.team.Players.find(request.TargetPlayerId);
    if (target == user.team.Players.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("This player is not in your squad.");
        return;
    }
    answer.__set_PlayersState(playerStatesOf(user));
    Player& card = target->second;
    const auto& config = context.world.config;
    const int rank = int(card.Rank);
    auto joker = config.RankUpJoker.find(rankKey(rank));
    std::string why;
    // Only a card exactly at RankMax qualifies, the opposite case to rank-up: with RankMax 4, rank
    // 4 goes to 5. An empty reason also proves that joker points at an entry, which the later uses
    // of joker->second depend on.
    if (rank != int(card.RankMax) || joker == config.RankUpJoker.end())
        why = "This player cannot break through.";
    const int coins = byRank(config.BreakthroughMoney, rank);
    if (why.empty()) why = stepRefusal(context, user, card, request.SourceGoodsIdList, coins);
    if (why.empty() && user.base.Joker < joker->second) why = "Not enough general fragments.";
    if (!why.empty()) {
        answer.__set_Result(kRefused);
        answer.__set_Message(why);
        return;
    }
    // Goods, coins and fragments are taken together, only once all three are known to suffice.
    useGoods(user, request.SourceGoodsIdList);
    user.base.__set_SoftMoney(user.base.SoftMoney - coins);
    user.base.__set_Joker(user.base.Joker - joker->second);
    card.Rank = clubsim::structs::RankDef::type(rank + 1);
    answer.__set_RankupPlayer(card);
    answer.__set_SoftMoneyLeft(user.base.SoftMoney);
    answer.__set_JokerLeft(user.base.Joker);
    context.changed = true;
}

}  // namespace

void registerEvolutionCalls(CallTable& table) {
    table.on<21>(answerRankUp);
    table.on<23>(answerBreakthrough);
}

}  // namespace clubsim::gameserver
