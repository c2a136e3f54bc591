#pragma once
// The grid state of screens laid out in rows and columns of cards (line-up, advance, shop,
// card draw): a move first looks for the nearest visible control within 100 units across the
// direction of the move (the same row for left and right, the same column for up and down);
// only when there is none does it fall back to the grid move, and then it reports the key as
// not handled. The per-frame update also moves the focus on while the pointer is off screen.
#include "ui/focus/keyControl_gezi.h"

class keyControl_gezi_MenuFormation : public keyControl_gezi {
public:
    static constexpr float kBand = 100.0f;

    // Places the pointer; while the focus is hidden or the pointer lies outside the visible
    // bounds, the focus moves on by one entry (twice for a hidden focus whose pointer is
    // outside). Returns 0.
    int updata(float dt) override;
    // 0 when the banded search found a target; else the grid move runs and 1 is returned.
    int left() override;
    int right() override;
    int up() override;
    int down() override;

private:
    int bandedMove(Direction direction);
};
