#pragma once
// The points shop's confirm popup: the full card of the player offered, bought for points.
//
// Layout "res/uis/ccbPlayerCard.csb": texts "Attack", "Control", "Defence", "GKAbility",
// "level", "flair"; position markers "GK" .. "RFR"; "Rank" (the rank stars), "posTag1" ..
// "posTag4", portrait "touxiang" (with "nodeBT"); buttons "btn_ok" (buy) and "btn_quxiao".
#include "buyJifenShopItem_types.h"
#include "screens/shops/PagedShop.h"

namespace tq {

class MenuJiFenShangChengTip : public shops::PagedShopTip<191, clubsim::transport::buyJifenShopItem::Request,
                                                          clubsim::transport::buyJifenShopItem::Response> {
public:
    virtual int getNeedJifen() const { return needJifen; }
    virtual void setNeedJifen(int price) { needJifen = price; }

protected:
    int need() const override { return needJifen; }
    bool enough(int amount) override { return checkIsJiFenEnough(amount, true); }
    void pay(int price) override;

private:
    int needJifen = 0;
};

}  // namespace tq
