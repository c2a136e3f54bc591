#pragma once
// The coupon shop's confirm popup: the full card of the player offered, bought for coupons. Its
// id is the offer's own UniqueID. Layout as the points shop's popup ("res/uis/ccbPlayerCard.csb").
#include "buyLiQuanShopItem_types.h"
#include "screens/shops/PagedShop.h"

namespace tq {

class MenuLiQuanShangChengTip
    : public shops::PagedShopTip<114, clubsim::transport::buyLiQuanShopItem::Request,
                                 clubsim::transport::buyLiQuanShopItem::Response> {
public:
    virtual int getNeedLiQuan() const { return needLiQuan; }
    virtual void setNeedLiQuan(int price) { needLiQuan = price; }

protected:
    int need() const override { return needLiQuan; }
    bool enough(int amount) override { return checkIsLiQuanEnough(amount, true); }
    void pay(int price) override;

private:
    int needLiQuan = 0;
};

}  // namespace tq
