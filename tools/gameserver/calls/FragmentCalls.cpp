// Player fragments and general fragments: pieces exchanged for the card they make up, a copy of
// a kind of card bought with general fragments, and cards broken down into their yield.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "codec/Thriftserialize.h"
#include "copyPlayer_types.h"
#include "disassemblyPlayers_types.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "usePieces_types.h"

namespace clubsim::gameserver {

namespace {

namespace ts = clubsim::transport;

// What breaking a card down gives: general fragments and soul by its rank, coins by its level.
clubsim::structs::structRewards yieldOf(const clubsim::structs::Player& card) {
    clubsim::structs::structRewards yield;
    const int rank = int(card.Rank);
    yield.__set_Joker(1 + rank);
    yield.__set_SoftMoney(50 * std::max<int>(1, card.Level));
    yield.__set_BallSoul(5 * (rank + 1));
    yield.__set_Crystal(rank / 2);
    return yield;
}

// The general fragments a copy of the card's kind costs: by the kind's top rank.
int16_t clonePriceOf(const clubsim::structs::Player& card) {
    return int16_t(10 + 5 * std::max<int>(0, card.RankMax));
}

// The bag stacks a goods id names: the stack of that key, else every stack of that catalogue id.
std::vector<int32_t> stacksOf(const UserState& user, int32_t goodsId) {
    if (user.bag.count(goodsId)) return {goodsId};
    std::vector<int32_t> keys;
    for (const auto& entry : user.bag) {
        if (entry.second.Id == goodsId) keys.push_back(entry.first);
    }
    return keys;
}

int32_t nextCardId(const UserState& user) {
    return user.team.Players.empty() ? user.id * 100 + 1 : user.team.Players.rbegin()->first + 1;
}

// A new card of the catalogue kind for the user, at the lowest rank and level one.
bool newCard(const CallContext& context, UserState& user, int32_t kind, clubsim::structs::Player* card) {
    const auto& catalogue = context.world.config.PlayersDic;
    auto found = catalogue.find(kind);
    if (found == catalogue.end()) return false;
    *card = found->second;
    if (card->UniqueID == 0) card->__set_UniqueID(kind);
    card->__set_PlayerId(nextCardId(user));
    card->__set_UserId(user.id);
    card->__set_Rank(clubsim::structs::RankDef::RANK_ROOKIE);
    card->__set_Level(1);
    card->__set_Advance(0);
    priceCard(*card);
    user.team.Players[card->PlayerId] = *card;
    return true;
}

// 16: one exchange of the first goods named: Package pieces make the card of the fragment's
// Group (a catalogue card); while pieces are missing, general fragments stand in for at most
// the fragment's rank's JokerRate percent of Package, for a fragment that allows it (DropOut).
void answerExchange(CallContext& context, const ts::usePieces::Request& request,
                    ts::usePieces::Response& answer) {
    UserState& user = *context.user;
    auto refuse = [&answer](int result, const char* message) {
        answer.__set_Result(int8_t(result));
        answer.__set_Message(message);
    };
    if (request.UserId != user.id) return refuse(-1, "This is not your bag.");
    if (request.GoodsIdList.empty()) return refuse(-1, "No fragment named.");
    const int32_t named = request.GoodsIdList.front();
    const std::vector<int32_t> stacks = stacksOf(user, named);
    if (stacks.empty() || user.bag[stacks.front()].Category != clubsim::structs::CategoryType::Piece)
        return refuse(-1, "There is no such fragment in your bag.");
    const clubsim::structs::Goods piece = user.bag[stacks.front()];
    if (piece.Package < 1) return refuse(-1, "This fragment makes no card.");
    int64_t held = 0;
    for (int32_t key : stacks) held += user.bag[key].Quantity;
    const int pieces = int(std::min<int64_t>(held, piece.Package));
    const int missing = piece.Package - pieces;
    if (missing > 0) {
        const auto& rates = context.world.config.JokerRate;
        auto rate = rates.find(piece.Rank);
        const int allowed = rate == rates.end() ? 0 : int(piece.Package) * int(rate->second) / 100;
        if (piece.DropOut < 1 || missing > allowed) return refuse(-2, "Not enough pieces.");
        if (user.base.Joker < missing) return refuse(-3, "Not enough general fragments.");
    }
    clubsim::structs::Player card;
    if (!newCard(context, user, piece.Group, &card)) return refuse(-1, "This fragment makes no card.");
    int left = pieces;
    for (int32_t key : stacks) {
        auto& stack = user.bag[key];
        const int taken = std::min(left, stack.Quantity);
        stack.Quantity -= taken;
        left -= taken;
        if (stack.Quantity < 1) user.bag.erase(key);
        if (left == 0) break;
    }
    user.base.__set_Joker(user.base.Joker - missing);
    context.changed = true;
    answer.PlayersGot[card.PlayerId] = card;
    answer.__isset.PlayersGot = true;
    answer.Goods2Remove[named] = int16_t(pieces);
    answer.__isset.Goods2Remove = true;
    answer.__set_Joker(user.base.Joker);
}

// 18: a fresh copy of a kind of card the team holds, for that kind's clone price.
void answerClone(CallContext& context, const ts::copyPlayer::Request& request,
                 ts::copyPlayer::Response& answer) {
    UserState& user = *context.user;
    auto refuse = [&answer](int result, const char* message) {
        answer.__set_Result(int8_t(result));
        answer.__set_Message(message);
    };
    if (request.UserId != user.id) return refuse(-1, "This is not your club.");
    auto held =
        std::find_if(user.team.Players.begin(), user.team.Players.end(),
                     [&request](const auto& entry) { return entry.second.UniqueID == request.UniqueID; });
    if (held == user.team.Players.end()) return refuse(-1, "You hold no card of this kind.");
    const int price = clonePriceOf(held->second);
    if (user.base.Joker < price) return refuse(-2, "Not enough general fragments.");
    clubsim::structs::Player card;
    if (!newCard(context, user, request.UniqueID, &card)) return refuse(-1, "This card cannot be copied.");
    user.base.__set_Joker(user.base.Joker - price);
    context.changed = true;
    answer.__set_PlayerGot(card);
    answer.__set_Joker(user.base.Joker);
}

// 17: free cards (in no line-up in use, not locked) broken down; their yields are added up.
void answerDisassembly(CallContext& context, const ts::disassemblyPlayers::Request& request,
                       ts::disassemblyPlayers::Response& answer) {
    UserState& user = *context.user;
    auto refuse = [&answer](int result, const char* message) {
        answer.__set_Result(int8_t(result));
        answer.__set_Message(message);
    };
    if (request.UserId != user.id) return refuse(-1, "These are not your cards.");
    const std::set<int32_t> ids(request.Players2Disassembly.begin(), request.Players2Disassembly.end());
    if (ids.empty()) return refuse(-1, "No card named.");
    const std::map<int32_t, int8_t> states = playerStatesOf(user);
    for (int32_t id : ids) {
        if (!user.team.Players.count(id)) return refuse(-1, "You hold no such card.");
        if (states.count(id)) return refuse(-2, "A card in use cannot be broken down.");
    }
    clubsim::structs::structRewards total;
    for (int32_t id : ids) {
        const clubsim::structs::structRewards yield = yieldOf(user.team.Players[id]);
        total.__set_Joker(total.Joker + yield.Joker);
        total.__set_SoftMoney(total.SoftMoney + yield.SoftMoney);
        total.__set_BallSoul(total.BallSoul + yield.BallSoul);
        total.__set_Crystal(total.Crystal + yield.Crystal);
        user.team.Players.erase(id);
    }
    addRewards(context, user, total);
    context.changed = true;
    answer.__set_Joker(user.base.Joker);
    answer.__set_PlayersState(playerStatesOf(user));
    answer.__set_RewardGot(total);
}

}  // namespace

void priceCard(clubsim::structs::Player& card) {
    card.__set_Joker(clonePriceOf(card));
    const clubsim::structs::structRewards yield = yieldOf(card);
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&yield, &length);
    card.__set_preDisGot(bytes && length > 0 ? std::string(bytes.get(), size_t(length)) : std::string());
}

clubsim::structs::Userteam pricedTeam(const clubsim::structs::Userteam& team) {
    clubsim::structs::Userteam priced = team;
    for (auto& entry : priced.Players) priceCard(entry.second);
    return priced;
}

void registerFragmentCalls(CallTable& table) {
    table.on<16>(answerExchange);
    table.on<17>(answerDisassembly);
    table.on<18>(answerClone);
}

}  // namespace clubsim::gameserver
