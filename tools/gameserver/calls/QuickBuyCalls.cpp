// Quick buys for diamonds: a PvP shield from the configuration's offers and a pack of stimulant.
#include <algorithm>

#include "buyShield_types.h"
#include "buyStimulant_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// 36: the offer's HardCost for its ShieldTime more protection, from now or from the end of a
// protection still running; the answer names the new end.
void answerBuyShield(CallContext& context, const ts::buyShield::Request& request,
                     ts::buyShield::Response& answer) {
    UserState& user = *context.user;
    const clubsim::structs::ShieldItem* offer = nullptr;
    for (const auto& item : context.world.config.ShieldDef) {
        if (item.ShieldId == request.ShieldId) offer = &item;
    }
    if (offer == nullptr || offer->HardCost < 0 || offer->ShieldTime <= 0) {
        answer.__set_Result(-3);
        answer.__set_Message("There is no such shield.");
        return;
    }
    if (user.base.HardMoney < offer->HardCost) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough diamonds.");
        return;
    }
    const int64_t from = std::max<int64_t>(context.now, user.base.ShieldTime);
    user.base.__set_HardMoney(user.base.HardMoney - offer->HardCost);
    user.base.__set_ShieldTime(int32_t(from + offer->ShieldTime));
    answer.__set_ShieldTime(user.base.ShieldTime);
    context.changed = true;
}

// 31: StimulantPackSize stimulant for BuyStimulantCost diamonds.
void answerBuyStimulant(CallContext& context, const ts::buyStimulant::Request&,
                        ts::buyStimulant::Response& answer) {
    UserState& user = *context.user;
    const auto& config = context.world.config;
    if (config.BuyStimulantCost < 0 || config.StimulantPackSize <= 0) {
        answer.__set_Result(-3);
        answer.__set_Message("No stimulant is sold.");
        return;
    }
    if (user.base.HardMoney < config.BuyStimulantCost) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough diamonds.");
        return;
    }
    user.base.__set_HardMoney(user.base.HardMoney - config.BuyStimulantCost);
    user.base.__set_Stimulant(user.base.Stimulant + config.StimulantPackSize);
    context.changed = true;
}

}  // namespace

void registerQuickBuyCalls(CallTable& table) {
    table.on<36>(answerBuyShield);
    table.on<31>(answerBuyStimulant);
}

}  // namespace clubsim::gameserver
