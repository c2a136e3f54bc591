// Real-money purchases: the platform reports an order paid, the game asks the server to credit it
// (iapCheck). The stand-in trusts the platform: every order id it has not credited yet is credited
// once, with the diamonds of its product; the same order again is accepted without credit.
#include <algorithm>

#include "iapCheck_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// The VIP level a recharge reaches: the highest row whose need (in yuan, a tenth of the diamonds
// bought) the total covers.
int8_t vipLevelOf(CallContext& context, int32_t hardMoneyBought) {
    const auto& rows = context.world.config.VIPDef;
    const int32_t yuan = hardMoneyBought / 10;
    int8_t level = 0;
    for (size_t i = 0; i < rows.size() && i <= 127; ++i) {
        if (rows[i].HardMoneyNeed <= yuan) level = int8_t(i);
    }
    return level;
}

// 129: the diamonds of a ShopDef product (Count, and Extra as the bonus) for an order not credited
// yet; the first order of a user is its first purchase (FirstIAP), which offers task 1.
void answerIapCheck(CallContext& context, const ts::iapCheck::Request& request,
                    ts::iapCheck::Response& answer) {
    UserState& user = *context.user;
    const std::string& order = request.AppleRequest.OrderGUID;
    answer.__set_ProductId(request.ProductId);
    answer.__set_orderGUID(order);
    if (order.empty()) {
        answer.__set_Result(-1);
        answer.__set_Message("The purchase names no order.");
        return;
    }
    if (user.orders.count(order) != 0) {
        // Accepted, so the device forgets its receipt, but credited once only.
        answer.__set_Result(1);
        answer.__set_Message("This order was credited already.");
        answer.__set_UserBase(answeredBase(context, user));
        return;
    }
    const auto& products = context.world.config.ShopDef;
    auto product = std::find_if(
        products.begin(), products.end(),
        [&](const clubsim::structs::ShopItem& item) { return item.AppleKey == request.ProductId; });
    if (product == products.end()) {
        answer.__set_Result(-3);
        answer.__set_Message("No such product.");
        return;
    }
    const bool first = user.orders.empty();
    user.orders.insert(order);
    user.base.__set_HardMoney(user.base.HardMoney + product->Count + product->Extra);
    user.base.__set_HardMoneyBought(user.base.HardMoneyBought + product->Count);
    user.base.__set_VIP(std::max<int8_t>(user.base.VIP, vipLevelOf(context, user.base.HardMoneyBought)));
    answer.__set_HardMoneyBought(product->Count);
    answer.__set_HardMoneyReward(product->Extra);
    answer.__set_FirstIAP(first);
    answer.__set_UserBase(answeredBase(context, user));
    context.changed = true;
}

}  // namespace

void registerPaymentCalls(CallTable& table) {
    table.on<129>(answerIapCheck);
}

}  // namespace clubsim::gameserver
