#pragma once
// The extra-challenge popup: sells another set of the day's attempts at the current stage for
// diamonds (refreshClubCount, 30). The price rises with each purchase of the day
// (RefreshClubCost by DailyRefreshCount) and the VIP level sets how many purchases a day allows.
// Too few diamonds opens the diamond shop; the VIP button opens the VIP screen. The purchase
// shows the loading panel and is not sent twice; a successful answer closes the popup.
//
// Layout "res/uis/ccbRefreshClubCount.csb": buttons "btnBack", "btnOK", "onVIP"; texts "msg",
// "remainTime"; sprite "vipImage"; the diamond bar of showHardMoneyNew ("nodeHardMoney").
#include "ui/MenuCommon.h"

namespace tq {

class MenuRefreshClubCount : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbRefreshClubCount.csb";
    static constexpr int kRefreshCode = 30;

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void onOK(engine::Ref* sender, engine::ui::TouchEventType type);
    void onVIP(engine::Ref* sender, engine::ui::TouchEventType type);

    // The price of the next purchase of the day; false when the price list has none for it.
    static bool priceOfNext(int& price);
    bool isEnough() const { return enough; }
    int getPurchasesLeft() const { return purchasesLeft; }
    bool isPending() const { return pending; }

private:
    bool enough = true;
    int purchasesLeft = 0;
    bool pending = false;
};

}  // namespace tq
