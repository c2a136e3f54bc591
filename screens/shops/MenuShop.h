#pragma once
// The shop hub: the player's diamonds and the doors to the diamond shop, the player-pack shop,
// the item shop and the gift-code screen. Each door pushes its screen over the hub, so closing
// that screen comes back here. The hub sends no request of its own.
//
// Layout "res/uis/ccbShop.csb": shop buttons "goumaigunshi", "qiuxingkabao" and
// "daojushangdian", whose tags (0 diamonds, 1 packs, 3 items) choose the shop; "btnCDKey"; the
// diamond bar's place "nodeHardMoney"; the back button "fanhui".
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi_MenuFormation.h"

namespace tq {

class MenuShop : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbShop.csb";
    // The shop button tags the hub knows.
    static constexpr int kDiamondShop = 0;
    static constexpr int kPackShop = 1;
    static constexpr int kItemShop = 3;

    bool onInit() override;
    void onUpdate(float dt) override;

    void onShopType(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCDkey(engine::Ref* sender, engine::ui::TouchEventType type);

    keyControl_gezi_MenuFormation& getFocusState() { return focusState; }

private:
    keyControl_gezi_MenuFormation focusState;
};

}  // namespace tq
