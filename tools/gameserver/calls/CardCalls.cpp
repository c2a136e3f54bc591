// Cards and the bag: the collection the handbook lists, sales of cards and goods for coins, and
// the use of items.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <rapidjson/document.h>

#include "getIllustrated2_types.h"
#include "sellGoodsPlayers_types.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "useCommodity_types.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// 3: the cards the user holds, by their instance id. Only the caller's own collection is listed.
void answerCollection(CallContext& context, const ts::getIllustrated2::Request& request,
                      ts::getIllustrated2::Response& answer) {
    const UserState& user = *context.user;
    if (request.UserId != user.id) {
        answer.__set_Result(-1);
        answer.__set_Message("This is not your collection.");
        return;
    }
    answer.__set_Players(user.team.Players);
}

// A card's price: the configuration's CardPriceGrid at row Rank, column Level - 1; 0 outside it.
int32_t priceOf(const CallContext& context, const clubsim::structs::Player& card) {
    const auto& grid = context.world.config.CardPriceDef.CardPriceGrid;
    const int rank = int(card.Rank);
    const int level = card.Level;
    if (rank < 0 || size_t(rank) >= grid.size() || level < 1 ||
        size_t(level - 1) >= grid[size_t(rank)].size())
        return 0;
    return grid[size_t(rank)][size_t(level - 1)];
}

// The bag entries a goods id names: the stack of that key (the id the game's bag keys it by),
// else every stack of that catalogue id.
std::vector<int32_t> stacksOf(const UserState& user, int32_t goodsId) {
    if (user.bag.count(goodsId)) return {goodsId};
    std::vector<int32_t> keys;
    for (const auto& entry : user.bag) {
        if (entry.second.Id == goodsId) keys.push_back(entry.first);
    }
    return keys;
}

// 24: cards and goods for coins. A card with a state (in a line-up in use) stays unsold; a goods
// is sold whole, every stack of its id, for its MoneyValue, the price the game shows.
void answerSale(CallContext& context, const ts::sellGoodsPlayers::Request& request,
                ts::sellGoodsPlayers::Response& answer) {
    UserState& user = *context.user;
    if (request.UserId != user.id) {
        answer.__set_Result(-1);
        answer.__set_Message("These are not your cards.");
        return;
    }
    const std::map<int32_t, int8_t> states = playerStatesOf(user);
    int64_t coins = 0;
    std::vector<int32_t> sold;
    for (int32_t id : std::set<int32_t>(request.Players2Sell.begin(), request.Players2Sell.end())) {
        auto card = user.team.Players.find(id);
        if (card == user.team.Players.end()) continue;
        auto state = states.find(id);
        if (state != states.end() && state->second != 0) continue;
        coins += priceOf(context, card->second);
        user.team.Players.erase(card);
        sold.push_back(id);
    }
    bool goodsSold = false;
    for (int32_t id : std::set<int32_t>(request.Goods2Sell.begin(), request.Goods2Sell.end())) {
        const std::vector<int32_t> stacks = stacksOf(user, id);
        if (stacks.empty()) continue;
        coins += user.bag[stacks.front()].MoneyValue;
        for (int32_t key : stacks) user.bag.erase(key);
        goodsSold = true;
    }
    if (sold.empty() && !goodsSold) {
        answer.__set_Result(-1);
        answer.__set_Message("Nothing of this can be sold.");
        return;
    }
    user.base.__set_SoftMoney(int32_t(std::min<int64_t>(INT32_MAX, user.base.SoftMoney + coins)));
    context.changed = true;
    answer.__set_SoftMoney(user.base.SoftMoney);
    answer.__set_SoldPlayerIdList(sold);
    answer.__set_PlayersState(playerStatesOf(user));
}

// What one unit of an item gives, from the world's items.json; false for an item it does not
// list (or a file that does not read).
bool itemReward(const CallContext& context, int32_t goodsId, clubsim::structs::structRewards* reward) {
    std::ifstream file(context.world.dir() + "/items.json");
    if (!file) return false;
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document json;
    json.Parse<rapidjson::kParseCommentsFlag>(text.str().c_str());
    if (json.HasParseError() || !json.IsObject()) return false;
    const std::string key = std::to_string(goodsId);
    if (!json.HasMember(key.c_str()) || !json[key.c_str()].IsObject()) return false;
    const rapidjson::Value& gives = json[key.c_str()];
    auto amount = [&gives](const char* name) {
        return gives.HasMember(name) && gives[name].IsInt() ? gives[name].GetInt() : 0;
    };
    reward->__set_SoftMoney(amount("SoftMoney"));
    reward->__set_HardMoney(amount("HardMoney"));
    reward->__set_Energy(int16_t(amount("Energy")));
    return true;
}

// 156: units of an item used: the count held and the room in the bag checked, the reward of
// every unit added.
void answerUse(CallContext& context, const ts::useCommodity::Request& request,
               ts::useCommodity::Response& answer) {
    UserState& user = *context.user;
    auto refuse = [&answer](int result, const char* message) {
        answer.__set_Result(int8_t(result));
        answer.__set_Message(message);
    };
    if (request.UserId != user.id) return refuse(-1, "This is not your bag.");
    const std::vector<int32_t> stacks = stacksOf(user, request.GoodsId);
    int64_t held = 0;
    for (int32_t key : stacks) held += user.bag[key].Quantity;
    if (stacks.empty() || user.bag[stacks.front()].Category != clubsim::structs::CategoryType::Commodity)
        return refuse(-1, "There is no such item in your bag.");
    if (request.useCount < 1 || request.useCount > held) return refuse(-3, "You do not have that many.");
    int64_t used = int64_t(user.team.Players.size());
    for (const auto& entry : user.bag) used += int64_t(entry.second.Quantity) * entry.second.Size;
    if (used + int64_t(request.useCount) * user.bag[stacks.front()].Package > user.base.BagSize)
        return refuse(-2, "No room in your bag.");
    clubsim::structs::structRewards unit;
    if (!itemReward(context, user.bag[stacks.front()].Id, &unit))
        return refuse(-1, "This item cannot be used.");
    clubsim::structs::structRewards total;
    total.__set_SoftMoney(unit.SoftMoney * request.useCount);
    total.__set_HardMoney(unit.HardMoney * request.useCount);
    total.__set_Energy(int16_t(std::min<int64_t>(INT16_MAX, int64_t(unit.Energy) * request.useCount)));
    int64_t left = request.useCount;
    for (int32_t key : stacks) {
        auto& stack = user.bag[key];
        const int64_t taken = std::min<int64_t>(left, stack.Quantity);
        stack.Quantity = int32_t(stack.Quantity - taken);
        left -= taken;
        if (stack.Quantity < 1) user.bag.erase(key);
        if (left == 0) break;
    }
    addRewards(context, user, total);
    context.changed = true;
    answer.__set_Rewards(total);
}

}  // namespace

void registerCardCalls(CallTable& table) {
    table.on<3>(answerCollection);
    table.on<24>(answerSale);
    table.on<156>(answerUse);
}

}  // namespace clubsim::gameserver
