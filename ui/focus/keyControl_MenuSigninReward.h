#pragma once
// The grid state of a vertical list (tasks, friends, mails, league records): every frame,
// after the pointer is placed on the focus, the list jumps so that the pointer comes to the
// line y = centre y - list origin y (384 with the usual origin (100, 0)), as far as the list's
// scroll range allows. Without a bound scroll view it is the grid state; a list whose content
// is not taller than its view stays where it is. The lazily built lists hand this state to
// their row builders.
#include "ui/focus/keyControl_gezi.h"

namespace engine {
namespace ui {
class ScrollView;
}
}  // namespace engine

class keyControl_MenuSigninReward : public keyControl_gezi {
public:
    ~keyControl_MenuSigninReward() override = default;

    // The root's initex, the focus on the first entry, the list origin. Returns 0.
    int initex(KeyMgr* manager, const engine::Vec2& origin) override;
    // The grid update, then the vertical follow. Returns 0.
    int updata(float dt) override;
    int left() override { return keyControl_gezi::left(); }
    int right() override { return keyControl_gezi::right(); }
    int up() override { return keyControl_gezi::up(); }
    int down() override { return keyControl_gezi::down(); }
    int keyEnterClicked() override { return DoEnterCurButton(); }

    // The list the focus is kept visible in; set by the screen, not owned; null: no scrolling.
    engine::ui::ScrollView* scrollView = nullptr;

protected:
    void followVertically();
};
