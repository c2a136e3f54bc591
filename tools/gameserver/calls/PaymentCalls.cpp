// Real-money purchases: the platform reports an order paid, the game asks the server to credit it
// (iapCheck). The stand-in trusts the platform: every order id it has not credited yet is credited
// once, with the diamonds of its product or the days of a month card; the same order again is
// accepted without credit.
//
// The two month cards and their claims, by server day (UTC):
// - the month card (the first of PaymentPlans): bought, it runs DayCount days from the day of the
//   purchase (bought again while it runs, it runs DayCount days longer); each day's Offer is
//   claimed once on its day (164 says which, 165 claims), its SpecialOffer once per purchase;
// - the big month card (answers/initBigMonthInfo.json): bought, its immediate reward (FirstItems)
//   waits to be claimed (11, PrizeType 1) and it runs DayCount days more; its daily reward
//   (DayItems) is claimed once a day while it runs (11, PrizeType 0). 10 answers LeftDays, today
//   included, and IsTodayEnable 1 while today's reward is still to be claimed.
// All of it is kept in the club's state.
#include <algorithm>

#include "claimBigMonthRewards_types.h"
#include "claimPaymentPlanRewards_types.h"
#include "getPaymentRewardStatus_types.h"
#include "iapCheck_types.h"
#include "initBigMonthInfo_types.h"
#include "queryPaymentPlanStatus_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

constexpr int64_t kDay = 86400;
constexpr int8_t kMonthCardType = 1;

int64_t today(const CallContext& context) {
    return context.now / kDay;
}

// The month card on sale: the first of PaymentPlans, null without one.
const clubsim::structs::structPaymentPlanBrief* monthCardPlan(const CallContext& context) {
    const auto& plans = context.world.config.PaymentPlans;
    return plans.empty() ? nullptr : &plans.front();
}

// The big month card of the world (answers/initBigMonthInfo.json); without one a card without
// product, which no order buys.
ts::initBigMonthInfo::Response bigCardOf(CallContext& context) {
    ts::initBigMonthInfo::Response card;
    if (const rapidjson::Value* json = context.world.answerFor("initBigMonthInfo")) {
        std::string error;
        if (!tools::records::fillRecordFromJson(&card, *json, &error)) card = ts::initBigMonthInfo::Response();
    }
    return card;
}

// Whether the user's month card runs today.
bool monthCardHeld(const CallContext& context, const UserState& user) {
    return user.monthCardStart > 0 && today(context) < user.monthCardStart + user.monthCardDays;
}

// The big month card's days left, today included.
int32_t bigCardDaysLeft(const CallContext& context, const UserState& user) {
    const int64_t left = user.bigCardLastDay - today(context) + 1;
    return left > 0 ? int32_t(std::min<int64_t>(left, INT32_MAX)) : 0;
}

// An order for one of the month cards: its days granted. False for any other product.
bool creditCard(CallContext& context, UserState& user, const std::string& product) {
    const auto* plan = monthCardPlan(context);
    if (plan && !plan->AppleKey.empty() && product == plan->AppleKey) {
        const int32_t days = std::max<int32_t>(plan->DayCount, 1);
        if (monthCardHeld(context, user)) {
            user.monthCardDays += days;
        } else {
            user.monthCardStart = today(context);
            user.monthCardDays = days;
            user.monthCardClaimed.clear();
        }
        user.monthCardOffer = true;
        return true;
    }
    const ts::initBigMonthInfo::Response big = bigCardOf(context);
    if (!big.MonthBrief.AppleKey.empty() && product == big.MonthBrief.AppleKey) {
        const int64_t from = std::max(user.bigCardLastDay, today(context) - 1);
        user.bigCardLastDay = from + std::max<int32_t>(big.MonthBrief.DayCount, 1);
        user.bigCardFirstPending += 1;
        return true;
    }
    return false;
}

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
// yet, and Count once more for the user's first purchase of that product (the shop's "x2"
// first-purchase mark, which 130 shows while it is open); the first order of a user is its first
// purchase (FirstIAP), which offers task 1.
void answerIapCheck(CallContext& context, const ts::iapCheck::Request& request,
                    ts::iapCheck::Response& answer) {
    UserState& user = *context.user;
    const std::string& order = request.AppleRequest.OrderGUID;
    // A check that names no product (the user values' unsettled orders) is of the product the
    // platform reported paid.
    std::string productId = request.ProductId;
    auto paid = user.paidOrders.find(order);
    if (productId.empty() && paid != user.paidOrders.end()) productId = paid->second;
    answer.__set_ProductId(productId);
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
    if (creditCard(context, user, productId)) {
        // A month card: its days, no diamonds; a top-up all the same, so the first offers task 1.
        answer.__set_FirstIAP(user.orders.empty());
        user.orders.insert(order);
        user.paidOrders.erase(order);
        answer.__set_UserBase(answeredBase(context, user));
        context.changed = true;
        return;
    }
    const auto& products = context.world.config.ShopDef;
    auto product = std::find_if(
        products.begin(), products.end(),
        [&](const clubsim::structs::ShopItem& item) { return item.AppleKey == productId; });
    if (product == products.end()) {
        answer.__set_Result(-3);
        answer.__set_Message("No such product.");
        return;
    }
    const bool first = user.orders.empty();
    user.orders.insert(order);
    user.paidOrders.erase(order);
    const bool firstOfProduct = user.productsBought.insert(product->AppleKey).second;
    const int32_t reward = product->Extra + (firstOfProduct ? product->Count : 0);
    user.base.__set_HardMoney(user.base.HardMoney + product->Count + reward);
    user.base.__set_HardMoneyBought(user.base.HardMoneyBought + product->Count);
    user.base.__set_VIP(std::max<int8_t>(user.base.VIP, vipLevelOf(context, user.base.HardMoneyBought)));
    answer.__set_HardMoneyBought(product->Count);
    answer.__set_HardMoneyReward(reward);
    answer.__set_FirstIAP(first);
    answer.__set_UserBase(answeredBase(context, user));
    context.changed = true;
}

// 130: every diamond pack of ShopDef, true while the user has not bought it yet (its
// first-purchase bonus is open).
void answerRewardStatus(CallContext& context, const ts::getPaymentRewardStatus::Request&,
                        ts::getPaymentRewardStatus::Response& answer) {
    for (const auto& product : context.world.config.ShopDef) {
        if (product.AppleKey.empty()) continue;
        answer.StatusPerProduct[product.AppleKey] = context.user->productsBought.count(product.AppleKey) == 0;
    }
    answer.__isset.StatusPerProduct = true;
}

// 164: the month card held, one status per day: 2 claimed, 1 today's to claim, 3 a day gone by
// unclaimed, 0 a day to come. Empty without a card running.
void answerPlanStatus(CallContext& context, const ts::queryPaymentPlanStatus::Request&,
                      ts::queryPaymentPlanStatus::Response& answer) {
    UserState& user = *context.user;
    std::vector<ts::queryPaymentPlanStatus::PaymentPlanStatus> plans;
    if (monthCardHeld(context, user)) {
        ts::queryPaymentPlanStatus::PaymentPlanStatus plan;
        plan.__set_Type(kMonthCardType);
        plan.__set_SpecialOfferAvailable(user.monthCardOffer);
        std::vector<int8_t> days;
        for (int32_t i = 0; i < user.monthCardDays; ++i) {
            const int64_t day = user.monthCardStart + i;
            if (user.monthCardClaimed.count(i) != 0)
                days.push_back(2);
            else if (day == today(context))
                days.push_back(1);
            else
                days.push_back(day < today(context) ? 3 : 0);
        }
        plan.__set_OfferStatus(days);
        plans.push_back(plan);
    }
    answer.__set_StatusList(plans);
}

// 165: the month card's special offer (once per purchase) or today's reward (once a day).
void answerPlanClaim(CallContext& context, const ts::claimPaymentPlanRewards::Request& request,
                     ts::claimPaymentPlanRewards::Response& answer) {
    UserState& user = *context.user;
    const auto* plan = monthCardPlan(context);
    if (!plan || !monthCardHeld(context, user) || request.Type != kMonthCardType) {
        answer.__set_Result(-1);
        answer.__set_Message("No month card is held.");
        return;
    }
    if (request.SpecialOffer) {
        if (!user.monthCardOffer) {
            answer.__set_Result(-3);
            answer.__set_Message("The special offer was received already.");
            return;
        }
        user.monthCardOffer = false;
        answer.__set_Rewards(grantOffer(context, user, plan->SpecialOffer));
    } else {
        const int32_t index = int32_t(today(context) - user.monthCardStart);
        if (user.monthCardClaimed.count(index) != 0) {
            answer.__set_Result(-3);
            answer.__set_Message("Today's reward was received already.");
            return;
        }
        user.monthCardClaimed.insert(index);
        answer.__set_Rewards(grantOffer(context, user, plan->Offer));
    }
    context.changed = true;
}

// 10: the big month card and the user's days of it.
void answerBigCardInfo(CallContext& context, const ts::initBigMonthInfo::Request&,
                       ts::initBigMonthInfo::Response& answer) {
    UserState& user = *context.user;
    answer = bigCardOf(context);
    const int32_t left = bigCardDaysLeft(context, user);
    answer.__set_LeftDays(left);
    answer.__set_IsTodayEnable(left > 0 && user.bigCardClaimDay != today(context) ? 1 : 0);
}

// 11: today's reward of the big month card (PrizeType 0) or a purchase's immediate reward (1).
void answerBigCardClaim(CallContext& context, const ts::claimBigMonthRewards::Request& request,
                        ts::claimBigMonthRewards::Response& answer) {
    UserState& user = *context.user;
    const ts::initBigMonthInfo::Response card = bigCardOf(context);
    if (request.PrizeType == 0) {
        if (bigCardDaysLeft(context, user) < 1) {
            answer.__set_Result(-1);
            answer.__set_Message("No big month card is held.");
            return;
        }
        if (user.bigCardClaimDay == today(context)) {
            answer.__set_Result(-3);
            answer.__set_Message("Today's reward was received already.");
            return;
        }
        user.bigCardClaimDay = today(context);
        answer.__set_Rewards(grantOffer(context, user, card.DayItems));
    } else if (request.PrizeType == 1) {
        if (user.bigCardFirstPending < 1) {
            answer.__set_Result(-3);
            answer.__set_Message("The purchase reward was received already.");
            return;
        }
        user.bigCardFirstPending -= 1;
        answer.__set_Rewards(grantOffer(context, user, card.FirstItems));
    } else {
        answer.__set_Result(-1);
        answer.__set_Message("No such reward.");
        return;
    }
    context.changed = true;
}

}  // namespace

void registerPaymentCalls(CallTable& table) {
    table.on<129>(answerIapCheck);
    table.on<130>(answerRewardStatus);
    table.on<164>(answerPlanStatus);
    table.on<165>(answerPlanClaim);
    table.on<10>(answerBigCardInfo);
    table.on<11>(answerBigCardClaim);
}

}  // namespace clubsim::gameserver
