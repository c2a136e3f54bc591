#pragma once
// The coin exchange: diamonds for coins at the price and gain the user values name
// (curBuySoftHardCost, curNewBuySoftGot), as often a day as the VIP level allows. An exchange
// credits its coins, shows them in the reward popup (with the multiplier of a critical one) and
// the popup stays for the next. Opened by the main menu, the refreshing shop and the confirm
// dialog's coin button.
//
// Layout "res/uis/ccbBuyCoin.csb": node "RotatingNode" (turning); texts "cost", "coinGot",
// "count"; buttons "btnBuyCoin", "btnVip"; the diamond bar's place "nodeHardMoney" (whose bar
// holds "onAddDiamond") and the coin bar's place "nodeSoftMoney".
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class MenuBuyCoin : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBuyCoin.csb";
    static constexpr int kBuyCoinCode = 28;
    static constexpr float kSecondsPerTurn = 80.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void setDiamondCost();
    void initbutton();
    void onBuyCoin(engine::Ref* sender, engine::ui::TouchEventType type);
    void onVIP(engine::Ref* sender, engine::ui::TouchEventType type);
    void addzuanshi(engine::Ref* sender, engine::ui::TouchEventType type);

    int getCoinPrice() const { return coinPrice; }
    keyControl_gezi& getFocusState() { return focusState; }

private:
    int coinPrice = 0;
    bool pending = false;
    keyControl_gezi focusState;
};

}  // namespace tq
