#pragma once
// The daily sign-in panel: one row per day of the sign-in cycle (reward list of task 2), today's
// row claimable while its reward waits. Opened from the rewards hub's gift 2, and by the main
// menu itself when today's reward waits; on its first showing the focus goes down to today's row.
#include "screens/rewards/RewardListPanel.h"

namespace tq {

class MenuSigninReward : public DayRewardPanel {
public:
    bool onInit() override;
    void onEnter() override;

protected:
    int titleTextId() const override { return 1438; }
    int taskId() const override { return 2; }
    bool readsDayPerRow() const override { return true; }

private:
    bool entered = false;
};

}  // namespace tq
