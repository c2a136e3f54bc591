#pragma once
// The sweep result's list state: the same as keyControl_SigninReward (rows with a "bonusList"
// reward strip paged by left and right, the vertical follow for up and down), kept as its own
// class for the sweep result screen.
#include "ui/focus/ListScroll.h"
#include "ui/focus/keyControl_SigninReward.h"

class keyControl_MenuWipeOutResult : public keyControl_MenuSigninReward {
public:
    ~keyControl_MenuWipeOutResult() override = default;

    // The strip paging; always 0.
    int left() override { return pageRowStrip(getCurButton(), pagePercents, false); }
    int right() override { return pageRowStrip(getCurButton(), pagePercents, true); }

    focuslist::PagePercents pagePercents;
};
