#pragma once
// The way into the points shop and the coupon shop: the user's points and coupons, and one
// button per shop, which fetches that shop's offers and opens it with them. Coming back from a
// shop redraws both balances.
//
// Layout "res/uis/ccbJiFenRuKou.csb": buttons "jifenbtn" and "liquanbtn", texts "playerjifen"
// and "playerliquan"; the back button "fanhui".
#include "ui/MenuCommon.h"

namespace tq {

class MenuJiFenRuKou : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbJiFenRuKou.csb";
    static constexpr int kPointsShopCode = 190;
    static constexpr int kCouponShopCode = 113;

    bool onInit() override;
    void onEnterExt() override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void JiFen(engine::Ref* sender, engine::ui::TouchEventType type);
    void LiQuan(engine::Ref* sender, engine::ui::TouchEventType type);

    bool isPending() const { return pending; }

private:
    void initbutton();
    void ask(int code);

    bool pending = false;
};

}  // namespace tq
