// The item shop and the player-pack shop: goods of the configuration's commodity catalogue and
// player-card packs, each paid in diamonds; a shortfall is refused and nothing changes.
#include <algorithm>
#include <cstdint>

#include "buyCommodity_types.h"
#include "buyPackage_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// More of one item than a bag stack holds is never sold in one purchase.
constexpr int32_t kMostItemsBought = 9999;

// Goods into the user's bag: onto the stack of the same goods when there is one.
void addToBag(CallContext& context, UserState& user, const clubsim::structs::Goods& goods) {
    for (auto& held : user.bag) {
        if (held.second.Id == goods.Id) {
            held.second.__set_Quantity(held.second.Quantity + goods.Quantity);
            return;
        }
    }
    clubsim::structs::Goods stack = goods;
    stack.__set_UniqueID(context.state.nextGoodsId());
    stack.__set_GetTime(int32_t(context.now));
    user.bag[stack.UniqueID] = stack;
}

// 157: buyCount units of a catalogue item for its MoneyValue each.
void answerBuyCommodity(CallContext& context, const ts::buyCommodity::Request& request,
                        ts::buyCommodity::Response& answer) {
    UserState& user = *context.user;
    const auto& catalogue = context.world.config.CommodityListDef;
    auto entry = std::find_if(catalogue.begin(), catalogue.end(), [&](const clubsim::structs::Goods& goods) {
        return goods.Id == request.CommodityId;
    });
    if (entry == catalogue.end() || entry->MoneyValue <= 0) {
        answer.__set_Result(-1);
        answer.__set_Message("That item is not for sale.");
        return;
    }
    if (request.buyCount < 1 || request.buyCount > kMostItemsBought) {
        answer.__set_Result(-4);
        answer.__set_Message("That many cannot be bought.");
        return;
    }
    const int64_t price = int64_t(entry->MoneyValue) * request.buyCount;
    if (user.base.HardMoney < price) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough diamonds.");
        return;
    }
    user.base.__set_HardMoney(int32_t(user.base.HardMoney - price));
    clubsim::structs::Goods bought = *entry;
    bought.__set_Quantity(request.buyCount);
    addToBag(context, user, bought);
    answer.CommodityGot.Goods.push_back(bought);
    answer.__isset.CommodityGot = true;
    answer.__set_newUserBase(answeredBase(context, user));
    context.changed = true;
}

// 29: a card pack for its CostHard diamonds: CardNumber cards of its PlayerList, new instances of
// the catalogue's cards. The draw is seeded by the squad's size, so a replay draws the same cards:
// card i of a purchase is entry (squad size + i) of the list.
void answerBuyPackage(CallContext& context, const ts::buyPackage::Request& request,
                      ts::buyPackage::Response& answer) {
    UserState& user = *context.user;
    const auto& packs = context.world.config.PlayerPackagesDef;
    auto pack = packs.find(request.PackageId);
    if (pack == packs.end() || pack->second.PlayerList.empty() || pack->second.CardNumber < 1) {
        answer.__set_Result(-1);
        answer.__set_Message("That pack is not for sale.");
        return;
    }
    if (user.base.HardMoney < pack->second.CostHard) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough diamonds.");
        return;
    }
    const auto& catalogue = context.world.config.PlayersDic;
    const auto& list = pack->second.PlayerList;
    const size_t seed = user.team.Players.size();
    int32_t next = user.team.Players.empty() ? user.id * 100 : user.team.Players.rbegin()->first;
    for (int i = 0; i < pack->second.CardNumber; ++i) {
        const auto& brief = list[(seed + size_t(i)) % list.size()];
        auto card = catalogue.find(brief.UniqueID);
        clubsim::structs::Player player;
        if (card != catalogue.end()) player = card->second;
        player.__set_UniqueID(brief.UniqueID);
        player.__set_Name(brief.Name);
        player.__set_Rank(brief.Rank);
        player.__set_RankMax(brief.RankMax);
        player.__set_PlayerId(++next);
        player.__set_UserId(user.id);
        user.team.Players[next] = player;
        answer.Players[next] = player;
    }
    answer.__isset.Players = true;
    user.base.__set_HardMoney(user.base.HardMoney - pack->second.CostHard);
    context.changed = true;
}

}  // namespace

void registerStoreCalls(CallTable& table) {
    table.on<157>(answerBuyCommodity);
    table.on<29>(answerBuyPackage);
}

}  // namespace clubsim::gameserver
