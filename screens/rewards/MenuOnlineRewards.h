#pragma once
// The online-time rewards panel: the series of rewards of the configuration
// (listOnlineRewards), each claimable once the player has been online long enough. The user
// values name the current reward (OnlineRewardIndex) and when it becomes claimable
// (OnlineRewardCanRecieveTime, server time); earlier rewards show claimed, the current one its
// countdown or its claim mark, later ones their online time. A one-second step follows the
// current row while the panel runs; the claim is receiveOnlineRewards (99), after which the
// user values are fetched again (127). Rows of the gift panels' shape and list.
#include "screens/rewards/RewardListPanel.h"

namespace tq {

class MenuOnlineRewards : public RewardListPanel {
public:
    static constexpr int kOnlineClaimCode = 99;
    static constexpr int kUserValsCode = 127;

    bool onInit() override;
    void onEnterExt() override;
    void onExitExt() override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void getuserval();
    // The countdown step.
    void scheduleUpdatePreSecond(float dt);

protected:
    int titleTextId() const override { return 1441; }
    void initRewardList() override;
    void realcreateinfo(const JiLvinfo& row) override;
    // Sends the online claim itself; never a task claim.
    int claimTask(engine::Node* row, engine::ui::Button* button) override;
    int claimedRowTag() const override;
    void updateGiftMap() override {}
};

}  // namespace tq
