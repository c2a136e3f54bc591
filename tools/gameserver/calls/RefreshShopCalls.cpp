// The refreshing shop: six offers at a time out of the world's pool (answers/refreshShop.json,
// with the price of a paid refresh), renewed every six hours of server time or by a paid refresh;
// each offer is bought once. The list of a round is the pool from (round × 3) on, so every
// refresh shows another list and a replay shows the same one.
#include <cstdint>

#include "buyRefreshItem_types.h"
#include "refreshShop_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;
using Currency = clubsim::structs::CurrencyType;

constexpr int kOffersShown = 6;
constexpr int64_t kRefreshPeriod = 6 * 3600;

ts::refreshShop::Response poolOf(CallContext& context) {
    ts::refreshShop::Response pool;
    if (const rapidjson::Value* json = context.world.answerFor("refreshShop")) {
        std::string error;
        if (!tools::records::fillRecordFromJson(&pool, *json, &error)) pool = ts::refreshShop::Response();
    }
    return pool;
}

// The offers of the user's round, keyed (and named) by their instance id.
std::map<int32_t, clubsim::structs::structRefreshShopItem> offersOf(const ts::refreshShop::Response& pool,
                                                                    const UserState& user) {
    std::map<int32_t, clubsim::structs::structRefreshShopItem> offers;
    std::vector<clubsim::structs::structRefreshShopItem> all;
    for (const auto& entry : pool.Items) all.push_back(entry.second);
    if (all.empty()) return offers;
    for (int k = 0; k < kOffersShown && k < int(all.size()); ++k) {
        clubsim::structs::structRefreshShopItem offer =
            all[(size_t(user.marketRound) * 3 + size_t(k)) % all.size()];
        const int32_t instance = user.marketRound * 100 + k + 1;
        offer.__set_InstanceID(instance);
        offer.__set_Purchased(user.marketBought.count(instance) != 0);
        offers[instance] = offer;
    }
    return offers;
}

// Takes the price in the currency; false (nothing taken) when the user holds less.
bool pay(UserState& user, Currency::type currency, int32_t price) {
    if (currency == Currency::Coin) {
        if (user.base.SoftMoney < price) return false;
        user.base.__set_SoftMoney(user.base.SoftMoney - price);
        return true;
    }
    if (user.base.HardMoney < price) return false;
    user.base.__set_HardMoney(user.base.HardMoney - price);
    return true;
}

void newRound(UserState& user) {
    ++user.marketRound;
    user.marketBought.clear();
}

// 32: the current list; an automatic refresh past its time and a paid refresh renew it.
void answerRefreshShop(CallContext& context, const ts::refreshShop::Request& request,
                       ts::refreshShop::Response& answer) {
    UserState& user = *context.user;
    const ts::refreshShop::Response pool = poolOf(context);
    const int64_t next = (context.now / kRefreshPeriod + 1) * kRefreshPeriod;
    if (user.marketRefreshAt == 0) user.marketRefreshAt = next;
    if (request.RefreshType == ts::refreshShop::RefreshType::RefreshManual) {
        if (!pay(user, pool.Currency, pool.RefreshPrice)) {
            answer.__set_Result(-2);
            answer.__set_Message("Not enough to refresh the shop.");
            return;
        }
        newRound(user);
    } else if (context.now >= user.marketRefreshAt) {
        newRound(user);
        user.marketRefreshAt = next;
    }
    answer.__set_RefreshType(request.RefreshType);
    answer.__set_ShopType(request.ShopType);
    answer.__set_Items(offersOf(pool, user));
    answer.__set_RefreshTime(int32_t(user.marketRefreshAt));
    answer.__set_RefreshPrice(pool.RefreshPrice);
    answer.__set_Currency(pool.Currency);
    context.changed = true;
}

// 33: one offer of the current list, once, for its price.
void answerBuyRefreshItem(CallContext& context, const ts::buyRefreshItem::Request& request,
                          ts::buyRefreshItem::Response& answer) {
    UserState& user = *context.user;
    const auto offers = offersOf(poolOf(context), user);
    auto offer = offers.find(request.InstanceID);
    if (offer == offers.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("That offer is gone.");
        return;
    }
    if (offer->second.Purchased) {
        answer.__set_Result(-3);
        answer.__set_Message("That offer is sold out.");
        return;
    }
    if (!pay(user, offer->second.Currency, offer->second.Price)) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough to buy that.");
        return;
    }
    user.marketBought.insert(request.InstanceID);
    answer.__set_Items(grantOffer(context, user, offer->second.Content));
    answer.__set_InstanceID(request.InstanceID);
    answer.__set_Price(offer->second.Price);
    answer.__set_Currency(offer->second.Currency);
    context.changed = true;
}

}  // namespace

void registerRefreshShopCalls(CallTable& table) {
    table.on<32>(answerRefreshShop);
    table.on<33>(answerBuyRefreshItem);
}

}  // namespace clubsim::gameserver
