#pragma once
// The stimulant purchase: a pack of StimulantPackSize stimulant for BuyStimulantCost diamonds
// (buyStimulant, 31), as often as the diamonds allow. A purchase adds the pack, charges the
// price, says so in a rising message and the popup stays for the next. Opened by the player
// condition screen's form-raise and buy buttons.
//
// Layout "res/uis/ccbBuyStimulant.csb": buttons "btnOK" (buy) and "btnBack"; texts "capacity"
// (the stimulant held) and "msg" (the price line); the diamond bar's place "nodeHardMoney".
#include "ui/MenuCommon.h"

namespace tq {

class MenuBuyStimulant : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBuyStimulant.csb";
    static constexpr int kBuyStimulantCode = 31;

    bool onInit() override;
    void onUpdate(float dt) override { MenuCommon::onUpdate(dt); }
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    // The stimulant held, the diamond bar and the price line (text 1474 while the diamonds
    // cover a pack, else text 1475).
    void setUIContent();
    void onOK(engine::Ref* sender, engine::ui::TouchEventType type);

    bool getDiamondsEnough() const { return diamondsEnough; }

private:
    bool diamondsEnough = false;
    bool pending = false;
};

}  // namespace tq
