// Purchases for diamonds: bag slots, energy and coins, priced by the configuration's tables and
// limited by the user's VIP row (bag slots by the largest bag).
#include <algorithm>

#include "buyEnergy_types.h"
#include "buySoftMoney_types.h"
#include "getPlayer_types.h"
#include "increaseBag_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// 25: BagSizeStep more bag slots for the price of the purchases made so far (past the price list:
// its last price), never past MaxBagSize.
void answerIncreaseBag(CallContext& context, const ts::increaseBag::Request&,
                       ts::increaseBag::Response& answer) {
    UserState& user = *context.user;
    const auto& config = context.world.config;
    const auto& prices = config.BagIncreaseDef;
    if (prices.empty() || config.BagSizeStep <= 0 ||
        (config.MaxBagSize > 0 && user.base.BagSize + config.BagSizeStep > config.MaxBagSize)) {
        answer.__set_Result(-3);
        answer.__set_Message("The bag cannot grow any more.");
        return;
    }
    const int32_t price =
        prices[std::min<size_t>(size_t(std::max<int>(0, user.base.BuyBagCount)), prices.size() - 1)];
    if (user.base.HardMoney < price) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough diamonds.");
        return;
    }
    user.base.__set_HardMoney(user.base.HardMoney - price);
    user.base.__set_BagSize(int16_t(user.base.BagSize + config.BagSizeStep));
    user.base.__set_BuyBagCount(int16_t(user.base.BuyBagCount + 1));
    context.changed = true;
}

// 26: BuyEnergyValue energy for the price of the purchases made so far (past the price list: its
// last price).
void answerBuyEnergy(CallContext& context, const ts::buyEnergy::Request&, ts::buyEnergy::Response& answer) {
    UserState& user = *context.user;
    const auto* vip = vipRow(context, user);
    const auto& prices = context.world.config.BuyEnergyHardCost;
    if (vip == nullptr || prices.empty() || user.base.BuyEnergyCount >= vip->BuyEnergyCount) {
        answer.__set_Result(-3);
        answer.__set_Message("No more energy can be bought today.");
        return;
    }
    const int32_t price =
        prices[std::min<size_t>(size_t(std::max<int>(0, user.base.BuyEnergyCount)), prices.size() - 1)];
    if (user.base.HardMoney < price) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough diamonds.");
        return;
    }
    user.base.__set_HardMoney(user.base.HardMoney - price);
    user.base.__set_Energy(user.base.Energy + context.world.config.BuyEnergyValue);
    user.base.__set_BuyEnergyCount(int8_t(user.base.BuyEnergyCount + 1));
    answer.__set_UserBase(answeredBase(context, user));
    context.changed = true;
}

// 28: BuySoft_GotSoft coins for BuySoft_CostHardBase diamonds plus BuySoft_CostHardStep for each
// purchase made so far; never critical.
void answerBuyCoins(CallContext& context, const ts::buySoftMoney::Request&,
                    ts::buySoftMoney::Response& answer) {
    UserState& user = *context.user;
    const auto& config = context.world.config;
    const auto* vip = vipRow(context, user);
    if (vip == nullptr || user.base.BuySoftCount >= vip->BuySoftCount) {
        answer.__set_Result(-3);
        answer.__set_Message("No more coins can be bought today.");
        return;
    }
    auto priceAt = [&](int count) {
        return int16_t(config.BuySoft_CostHardBase + config.BuySoft_CostHardStep * count);
    };
    const int16_t price = priceAt(user.base.BuySoftCount);
    if (user.base.HardMoney < price) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough diamonds.");
        return;
    }
    user.base.__set_HardMoney(user.base.HardMoney - price);
    user.base.__set_SoftMoney(user.base.SoftMoney + config.BuySoft_GotSoft);
    user.base.__set_BuySoftCount(int8_t(user.base.BuySoftCount + 1));
    answer.__set_isCritical(false);
    answer.__set_CritNum(1);
    answer.__set_thisHardCost(price);
    answer.__set_thisSoftGot(config.BuySoft_GotSoft);
    answer.__set_thisNewSoftGot(config.BuySoft_GotSoft);
    answer.__set_nextHardCost(priceAt(user.base.BuySoftCount));
    answer.__set_nextSoftGot(config.BuySoft_GotSoft);
    answer.__set_nextNewSoftGot(config.BuySoft_GotSoft);
    context.changed = true;
}

// 192: the full card of a catalogue player at the rank asked, as the shops show it before a
// purchase or as a gift.
void answerGetPlayer(CallContext& context, const ts::getPlayer::Request& request,
                     ts::getPlayer::Response& answer) {
    const auto& catalogue = context.world.config.PlayersDic;
    auto found = catalogue.find(request.UniqueId);
    if (found == catalogue.end() || request.Rank < 0 || request.Rank > 9) {
        answer.__set_Result(-1);
        answer.__set_Message("No such player.");
        return;
    }
    clubsim::structs::Player player = found->second;
    player.__set_Rank(static_cast<clubsim::structs::RankDef::type>(request.Rank));
    answer.Players[0] = player;
    answer.__isset.Players = true;
}

}  // namespace

void registerShopCalls(CallTable& table) {
    table.on<25>(answerIncreaseBag);
    table.on<26>(answerBuyEnergy);
    table.on<28>(answerBuyCoins);
    table.on<192>(answerGetPlayer);
}

}  // namespace clubsim::gameserver
