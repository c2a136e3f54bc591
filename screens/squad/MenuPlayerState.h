#pragma once
// The condition of one card (the store's current player, set by the development mode menu): its
// condition now and the step a raise reaches, the stimulant a raise costs (recomputed every
// second while the screen runs, as the condition recovers with time) and the stimulant owned.
// "btnStateUp" raises the condition one step through the server (formUp, 150), or offers the
// stimulant purchase when the stimulant is short; "btnjiayinyang" offers the purchase.
//
// Layout "res/uis/ccbPlayerState.csb": holders "curState" and "betterState", marker "bestState",
// buttons "btnStateUp" and "btnjiayinyang", panel "nodeCostDesc", labels "desc", "drugCost",
// "curDrug", card "touxiang" (sprite "property"), back button "fanhui".
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"

namespace tq {

class MenuPlayerState : public MenuCommon, public ScreenOf<ScreenType::MenuPlayerState> {
public:
    static constexpr const char* kLayout = "res/uis/ccbPlayerState.csb";
    static constexpr const char* kStateLayout = "res/uis/ctrls/CtrlPlayerState.csb";
    static constexpr int kFormUpCode = 150;

    bool onInit() override;
    void onEnterExt() override;
    void onExitExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    // The raise price now (the condition first brought up to date with the server clock).
    void onUpdatePreSecond(float dt);
    void setPlayerState();
    void setDesc();
    void updateyingyangji();
    void onStateUp(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBuy(engine::Ref* sender, engine::ui::TouchEventType type);

    int getStateUpCost() const { return stateUpCost; }

private:
    void openStimulantShop();

    int stateUpCost = 0;
    engine::Node* curState = nullptr;
    engine::Node* betterState = nullptr;
};

}  // namespace tq
