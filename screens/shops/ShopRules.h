#pragma once
// Rules the shop screens share: the VIP level's row of the configuration and the click that
// starts every button of theirs.
#include <string>

#include "platform/engine/ui/Widget.h"
#include "rewardBrief_types.h"
#include "vipItem_types.h"

namespace engine::ui {
class ScrollView;
}

namespace tq {
namespace shops {

// The VIP level's entry of VIPDef; a level past the table reads its last entry; null (with a log
// line) for an empty table or a negative level, which allows nothing.
const clubsim::structs::structVipItem* vipRowOf(int vipLevel);

// The daily allowance a VIP row gives, 0 without a row.
int buyEnergyAllowance(int vipLevel);
int buySoftAllowance(int vipLevel);

// A new order id for a real-money purchase: the device id, the device clock in milliseconds and
// a count of this run's orders, so no two orders of a device share an id (receipts and the
// server's order status are keyed by it), also across restarts.
std::string newOrderId();

// The currency an offer without players and goods gives: the first amount of at least 1 in the
// order crystals, skill potions, skill locks, stimulant, energy, souls, general fragments,
// experience, diamonds, coins, with the text id of its name and its sprite; amount 0 (text 0, no
// sprite) when none is.
struct OfferCurrency {
    int amount = 0;
    int textId = 0;
    const char* sprite = nullptr;
};
OfferCurrency currencyOf(const clubsim::structs::structRewardBrief& content);

// True for a touch-ended, after which the click sound has played.
bool clicked(engine::ui::TouchEventType type);

// Fills a reward strip (a horizontal scroll view) with the rewards, each entry in the middle of
// its 140 by 162 cell (the entries stand on their centre), the inner container as wide as the
// cells, and the strip not swallowing touches, so the screen around it still scrolls.
void fillRewardStrip(engine::ui::ScrollView* strip, clubsim::structs::structRewardBrief rewards);

}  // namespace shops
}  // namespace tq
