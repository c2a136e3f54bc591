#pragma once
// The bag-slot purchase: BagSizeStep more bag slots for the price of the next purchase
// (BagIncreaseDef by BuyBagCount, the last price past the list). It stays open after a purchase
// and shows the next price; closing it redraws the bag bar of the screen beneath. The bag bar's
// expand button opens it.
//
// Layout "res/uis/ccbStorageExpansion.csb": buttons "btnOK", "btnBack"; texts "capacity",
// "diamond", "msg_costdiamond", "msg_get".
#include "ui/MenuCommon.h"

namespace tq {

class MenuStorageExpansion : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbStorageExpansion.csb";
    static constexpr int kIncreaseBagCode = 25;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;

    // The price of the next purchase; -1 (with a log line) when the price list is empty.
    int getIncBagSizePrice() const;
    void setUIContent();
    void initbutton();
    void onOK(engine::Ref* sender, engine::ui::TouchEventType type);

    bool isPending() const { return pending; }

private:
    bool pending = false;
};

}  // namespace tq
