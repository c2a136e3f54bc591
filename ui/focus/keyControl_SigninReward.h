#pragma once
// The vertical-list state whose rows carry a horizontal reward strip named "bonusList" beside
// the focused control (ladder exchange, league history and rules, story friends, blacklist,
// guild emblems): left and right page the strip of the focused row and never move the focus;
// up and down move between rows while the vertical follow keeps the row on screen. The screen
// puts each strip into pagePercents, at 0, when it fills it; a strip it did not put there does
// not move.
#include "ui/focus/ListScroll.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

// The strip paging of a row state: the "bonusList" child of the focused control's parent.
int pageRowStrip(const buttonInfo* focus, focuslist::PagePercents& pagePercents, bool right);

class keyControl_SigninReward : public keyControl_MenuSigninReward {
public:
    static constexpr const char* kStripName = "bonusList";

    ~keyControl_SigninReward() override = default;

    // The strip paging; always 0.
    int left() override { return pageRowStrip(getCurButton(), pagePercents, false); }
    int right() override { return pageRowStrip(getCurButton(), pagePercents, true); }

    focuslist::PagePercents pagePercents;
};
