#pragma once
// The energy purchase: BuyEnergyValue energy for the price of the day's next purchase
// (BuyEnergyHardCost by BuyEnergyCount), as often a day as the VIP level allows. Too few
// diamonds opens the diamond shop; the day's limit (or a purchase past the price list) offers
// the VIP screen. A purchase closes the popup. The main menu's energy button and the confirm
// dialog's energy button open it.
//
// Layout "res/uis/ccbBuyEnergy.csb": buttons "btnOK", "btnBack"; texts "needDiamond",
// "energyGetted"; the diamond bar's place "nodeHardMoney".
#include "ui/MenuCommon.h"

namespace tq {

class MenuAddEnergy : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBuyEnergy.csb";
    static constexpr int kBuyEnergyCode = 26;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void onOK(engine::Ref* sender, engine::ui::TouchEventType type);

    // The price of the day's next purchase; false when the price list has none for it.
    static bool priceOfNext(int& price);
    bool isDiamondsEnough() const { return diamondsEnough; }

private:
    void showLimit();

    bool diamondsEnough = false;
    bool priced = false;
    bool pending = false;
};

}  // namespace tq
