// The daily sign-in panel (MenuSigninReward.h). Layout "res/uis/ccbLevelBonus.csb".
#include "screens/rewards/MenuSigninReward.h"

namespace tq {

bool MenuSigninReward::onInit() {
    entered = false;
    return DayRewardPanel::onInit();
}

void MenuSigninReward::onEnter() {
    DayRewardPanel::onEnter();
    if (entered) return;
    entered = true;
    readDay();
    const clubsim::transport::getTasks::structRewardInfo* gift = giftOf(taskId());
    if (currentDayIndex < 1 || !gift || !gift->CanReceive) return;
    // Today's row is built and focused one row at a time, so it is in view when the panel opens.
    for (int step = 0; step < currentDayIndex; ++step) {
        onUpdate(0);
        focus.down();
    }
}

}  // namespace tq
