// The points shop and the coupon shop: their offers are the world's answers of the list calls
// (answers/jifenShop.json, answers/liQuanShop.json), which the default handler sends; a purchase
// charges the offer's price in points or coupons and grants its content. A shortfall or an
// unknown offer is refused and changes nothing.
#include <algorithm>
#include <cstdint>

#include "buyJifenShopItem_types.h"
#include "buyLiQuanShopItem_types.h"
#include "jifenShop_types.h"
#include "liQuanShop_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// The offers of a list call as the world answers it; empty (with the reason) when it has none.
template <class Answer>
Answer offersOf(CallContext& context, const char* call) {
    Answer offers;
    if (const rapidjson::Value* json = context.world.answerFor(call)) {
        std::string error;
        if (!tools::records::fillRecordFromJson(&offers, *json, &error)) offers.Items.clear();
    }
    return offers;
}

// 191: the points shop's offer under the key sent.
void answerBuyPoints(CallContext& context, const ts::buyJifenShopItem::Request& request,
                     ts::buyJifenShopItem::Response& answer) {
    UserState& user = *context.user;
    const auto offers = offersOf<ts::jifenShop::Response>(context, "jifenShop");
    auto offer = offers.Items.find(request.UniqueID);
    if (offer == offers.Items.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("No such offer.");
        return;
    }
    if (user.base.Jifen < offer->second.Price) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough points.");
        return;
    }
    user.base.__set_Jifen(user.base.Jifen - offer->second.Price);
    answer.__set_Items(grantOffer(context, user, offer->second.Content));
    answer.__set_UniqueID(request.UniqueID);
    answer.__set_Price(offer->second.Price);
}

// 114: the coupon shop's offer whose own UniqueID was sent.
void answerBuyCoupons(CallContext& context, const ts::buyLiQuanShopItem::Request& request,
                      ts::buyLiQuanShopItem::Response& answer) {
    UserState& user = *context.user;
    const auto offers = offersOf<ts::liQuanShop::Response>(context, "liQuanShop");
    auto offer = std::find_if(offers.Items.begin(), offers.Items.end(),
                              [&](const auto& entry) { return entry.second.UniqueID == request.UniqueID; });
    if (offer == offers.Items.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("No such offer.");
        return;
    }
    if (user.base.LiQuan < offer->second.Price) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough coupons.");
        return;
    }
    user.base.__set_LiQuan(user.base.LiQuan - offer->second.Price);
    answer.__set_Items(grantOffer(context, user, offer->second.Content));
    answer.__set_UniqueID(request.UniqueID);
    answer.__set_Price(offer->second.Price);
}

}  // namespace

// What an offer grants: its amounts, new instances of its players' catalogue cards at the offered
// rank and its goods; the players come back under the squad keys they were given.
clubsim::structs::structRewards grantOffer(CallContext& context, UserState& user,
                                           const clubsim::structs::structRewardBrief& content) {
    clubsim::structs::structRewards given = rewardsOf(content);
    for (const auto& brief : content.Goods) {
        clubsim::structs::Goods goods;
        auto known = context.world.config.GoodsDic.find(brief.Id);
        if (known != context.world.config.GoodsDic.end()) goods = known->second;
        goods.__set_Id(brief.Id);
        goods.__set_Name(brief.Name.empty() ? goods.Name : brief.Name);
        goods.__set_Category(brief.Category);
        goods.__set_Quantity(std::max<int32_t>(1, brief.Quantity));
        if (!brief.Profile.empty()) goods.__set_Profile(brief.Profile);
        given.Goods.push_back(goods);
    }
    given.__isset.Goods = !given.Goods.empty();
    addRewards(context, user, given);
    int32_t next = user.team.Players.empty() ? user.id * 100 : user.team.Players.rbegin()->first;
    for (const auto& brief : content.Players) {
        clubsim::structs::Player player;
        auto card = context.world.config.PlayersDic.find(brief.UniqueID);
        if (card != context.world.config.PlayersDic.end()) player = card->second;
        player.__set_UniqueID(brief.UniqueID);
        player.__set_Name(brief.Name.empty() ? player.Name : brief.Name);
        player.__set_Rank(brief.Rank);
        player.__set_PlayerId(++next);
        player.__set_UserId(user.id);
        user.team.Players[next] = player;
        given.Players[next] = player;
    }
    given.__isset.Players = !given.Players.empty();
    context.changed = true;
    return given;
}

void registerPointsShopCalls(CallTable& table) {
    table.on<191>(answerBuyPoints);
    table.on<114>(answerBuyCoupons);
}

}  // namespace clubsim::gameserver
