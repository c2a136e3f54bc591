/*
 * Small rules behind the shop screens: VIP allowances read through vipRowOf, order ids for
 * PaidOrder, the currency an offer shows, the click test of the buttons and the filling of a
 * reward strip.
 */
#include "screens/shops/ShopRules.h"

#include "framework/CCNative.h"
#include "framework/SoundUtils.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/ScrollView.h"

namespace tq {
namespace shops {

// The level is the index into VIPDef. With 5 rows, level 4 reads the last one, level 7 is held to
// that same row, and level -1 or an empty table gives null, which the allowances turn into 0.
const clubsim::structs::structVipItem* vipRowOf(int vipLevel) {
    const auto& rows = GlobalData::sharedGlobalData()->getGlobalVals().VIPDef;
    if (rows.empty() || vipLevel < 0) {
        engine::log("shops: no VIP row for level %d (%zu rows)", vipLevel, rows.size());
        return nullptr;
    }
    if (size_t(vipLevel) >= rows.size()) {
        engine::log("shops: VIP level %d past the table, its last row is read", vipLevel);
        return &rows.back();
    }
    return &rows[size_t(vipLevel)];
}

int buyEnergyAllowance(int vipLevel) {
    const auto* row = vipRowOf(vipLevel);
    return row ? row->BuyEnergyCount : 0;
}

int buySoftAllowance(int vipLevel) {
    const auto* row = vipRowOf(vipLevel);
    return row ? row->BuySoftCount : 0;
}

std::string newOrderId() {
    // The counter keeps ids apart within a run even when two orders fall in the same millisecond.
    static int ordersThisRun = 0;
    ++ordersThisRun;
    return CCNative::getGUID() + "-" + std::to_string(QuorvelLib::millisecondNow()) + "-" +
           std::to_string(ordersThisRun);
}

OfferCurrency currencyOf(const clubsim::structs::structRewardBrief& content) {
    // The order is the priority, and amounts are not compared: 5 Crystal with 1000 SoftMoney gives
    // Crystal. Each row holds the amount, the text id of the name and the sprite.
    const OfferCurrency order[] = {
        {content.Crystal, 17, "crystal"},
        {content.SkillDrug, 18, "skillDrug"},
        {content.SkillLocker, 19, "skillLocker"},
        {content.Stimulant, 21, "stateDrug"},
        {content.Energy, 22, "energy"},
        {content.BallSoul, 23, "ballSoul"},
        {content.Joker, 24, "joker"},
        {content.Exp, 1713, "exp"},
        {content.HardMoney, 20, "HardMoney"},
        {content.SoftMoney, 16, "softMoney"},
    };
    for (const OfferCurrency& currency : order) {
        if (currency.amount >= 1) return currency;
    }
    return {};
}

// The sound belongs to the test, so callers that check it first also click when they then do
// nothing, as Shangye does on page 1.
bool clicked(engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return false;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    return true;
}

void fillRewardStrip(engine::ui::ScrollView* strip, clubsim::structs::structRewardBrief rewards) {
    constexpr float kCellWidth = 140.0f;
    constexpr float kCellHeight = 162.0f;
    if (!strip) return;
    GlobalData::sharedGlobalData()->setRewardList(strip, rewards, 0);
    // The width is read after setRewardList, from the children the strip then has: 3 children make
    // it 420 by 162.
    strip->setInnerContainerSize(engine::Size(kCellWidth * float(strip->getChildrenCount()), kCellHeight));
    strip->setSwallowTouches(false);
}

}  // namespace shops
}  // namespace tq
