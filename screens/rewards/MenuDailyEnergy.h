#pragma once
// The daily energy panel: a noon row (task 3) and a night row (task 4), each claimable inside
// its window of today (EnergyGiftTime of the user values: start, end in server-time seconds);
// outside it the row shows the window's times. No timer: a waiting row keeps its times until
// the panel is opened again. A task without a window entry (or with fewer than two values) is
// outside, with no times; a task missing from the gift map cannot be claimed.
#include "screens/rewards/RewardListPanel.h"

namespace tq {

class MenuDailyEnergy : public RewardListPanel {
public:
    static constexpr int kNoonTask = 3;
    static constexpr int kNightTask = 4;

    int getClaimingTaskId() const { return claimingTaskId; }

protected:
    int titleTextId() const override { return 1446; }
    void initRewardList() override;
    void realcreateinfo(const JiLvinfo&) override {}
    int claimTask(engine::Node* row, engine::ui::Button* button) override;
    int claimedRowTag() const override { return claimingTaskId; }
    void updateGiftMap() override;

private:
    int claimingTaskId = 0;
};

}  // namespace tq
