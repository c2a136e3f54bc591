#pragma once
// The new-player rewards panel: one row per day of the new-player series (reward list of
// task 6), today's row claimable while its reward waits. Opened from the rewards hub's gift 6.
#include "screens/rewards/RewardListPanel.h"

namespace tq {

class MenuNewUserRewards : public DayRewardPanel {
public:
    MenuNewUserRewards() { listWidth = 600.0f; }

protected:
    int titleTextId() const override { return 1440; }
    const char* backdrop() const override { return "res/images/resui/BG/kaifubg.png"; }
    int taskId() const override { return 6; }
};

}  // namespace tq
