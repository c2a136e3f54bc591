#pragma once
// The first top-up panel: what the first diamond purchase gives (the reward list of task 1) and
// the way to the diamond shop, which takes the panel's place, so leaving the shop returns to the
// rewards hub. The panel sends nothing itself.
//
// Layout "res/uis/ccbFirstCharge.csb": the top-up button "chongzhilingqu", the button
// "btnGetBonus" (the focus stop of the reward strip) whose first child is the strip "cardList".
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuVIP.h"

namespace tq {

class MenuFirstCharge : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbFirstCharge.csb";

    bool onInit() override;
    void onUpdate(float dt) override;

    void initbutton();
    void initRewardList();
    void onCharge(engine::Ref* sender, engine::ui::TouchEventType type);

    keyControl_MenuVIP& getFocus() { return focus; }

private:
    keyControl_MenuVIP focus;
};

}  // namespace tq
