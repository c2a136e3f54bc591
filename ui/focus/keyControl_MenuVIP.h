#pragma once
// The grid state of VIP-style screens (VIP, month cards, first charge): while the focus is on
// the control registered as "btnGetBonus", left and right page the reward strip that is that
// control's first scroll-view child instead of moving the focus; up and down leave it by the grid rule.
// The screen puts the strip into pagePercents, at 0, each time it fills it; a strip it did not
// put there does not move.
#include "ui/focus/ListScroll.h"
#include "ui/focus/keyControl_gezi.h"

class keyControl_MenuVIP : public keyControl_gezi {
public:
    static constexpr const char* kBonusControl = "btnGetBonus";

    ~keyControl_MenuVIP() override = default;

    // On "btnGetBonus": the strip paging, 0. Elsewhere the grid move's result.
    int left() override;
    int right() override;

    focuslist::PagePercents pagePercents;

private:
    int page(bool right);
};
