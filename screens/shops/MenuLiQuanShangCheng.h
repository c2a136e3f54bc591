#pragma once
// The coupon shop: offers for coupons, eight a page. A player offer is looked up (getPlayer) and
// bought in the confirm popup; any other offer (goods, a player fragment, a currency) is bought
// from the grid after a yes/no box.
//
// Layout "res/uis/ccbLiJuanShangCheng.csb", with the names of the points shop's layout;
// "playerjifen" shows the coupons.
#include <string>

#include "buyLiQuanShopItem_types.h"
#include "liQuanShopItem_types.h"
#include "screens/shops/PagedShop.h"

namespace tq {

class MenuLiQuanShangCheng : public shops::PagedShop<clubsim::structs::structliQuanShopItem> {
public:
    static constexpr const char* kLayout = "res/uis/ccbLiJuanShangCheng.csb";
    static constexpr const char* kStageRewardLayout = shops::kStageRewardLayout;
    static constexpr const char* kFragmentLayout = shops::kFragmentCardLayout;
    static constexpr const char* kGoodsLayout = shops::kGoodsCardLayout;
    static constexpr int kBuyCode = 114;

    void updateliquan();
    // Draws the offer's picture into the cell's "photo" and names it; the count to show (0: none).
    int realsetdata(const clubsim::structs::structRewardBrief& content, std::string& name,
                    engine::Node* cell);
    // The yes/no box's Yes for an offer bought from the grid.
    void confirmBuyCouponItem(const clubsim::structs::structliQuanShopItem& item);

    bool isBuying() const { return buying; }

protected:
    const char* layout() const override { return kLayout; }
    void updateBalance() override { updateliquan(); }
    bool drawsItem(const clubsim::structs::structliQuanShopItem&) const override { return true; }
    void fillCell(const clubsim::structs::structliQuanShopItem& item, engine::Node* cell) override;
    void buyWithoutPlayer(const clubsim::structs::structliQuanShopItem& item, engine::Node* cell) override;
    void openTip(const clubsim::structs::structliQuanShopItem& item,
                 const clubsim::structs::Player& player) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

private:
    bool buying = false;
};

}  // namespace tq
