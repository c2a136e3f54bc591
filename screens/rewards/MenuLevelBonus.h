#pragma once
// The level gifts panel: one row per level gift of the gift map (tasks 267 to 286, ascending,
// from the top of a list as long as its rows), each labelled with the level it needs. A gift
// that waits shows its claim mark; a claim below the needed level is refused before sending.
#include "screens/rewards/RewardListPanel.h"

namespace tq {

class MenuLevelBonus : public RewardListPanel {
public:
    static constexpr int kFirstGift = 267;
    static constexpr int kLastGift = 286;

    MenuLevelBonus() { listWidth = 600.0f; }

    int getClaimingTaskId() const { return claimingTaskId; }

protected:
    int titleTextId() const override { return 889; }
    const char* backdrop() const override { return "res/images/resui/BG/dengjibg.png"; }
    void initRewardList() override;
    void realcreateinfo(const JiLvinfo& row) override;
    int claimTask(engine::Node* row, engine::ui::Button* button) override;
    bool claimSucceeded(int result) const override { return result == 0; }
    void onClaimRefused(const std::string& message) override;
    int claimedRowTag() const override { return claimingTaskId; }
    void updateGiftMap() override;

private:
    int claimingTaskId = 0;
};

}  // namespace tq
