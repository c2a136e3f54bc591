#pragma once
// The points shop: player cards for points, eight offers a page; an offer is looked up
// (getPlayer) and bought in the confirm popup. An offer without a player is not shown.
//
// Layout "res/uis/ccbJiFenShangCheng.csb": "grid" (the cells "res/uis/ctrls/CtrlJiFenLiQuan.csb":
// button "btnBuy", texts "name", "jifen", "count", holder "photo"), page buttons "shangye" and
// "xiaye", texts "yeshu" (page) and "playerjifen" (points); the coin and diamond bars' places;
// the back button "fanhui".
#include "jifenShopItem_types.h"
#include "screens/shops/PagedShop.h"

namespace tq {

class MenuJiFenShangCheng : public shops::PagedShop<clubsim::structs::structjifenShopItem> {
public:
    static constexpr const char* kLayout = "res/uis/ccbJiFenShangCheng.csb";

    void updatejifen();

protected:
    const char* layout() const override { return kLayout; }
    void updateBalance() override { updatejifen(); }
    bool drawsItem(const clubsim::structs::structjifenShopItem& item) const override {
        return !item.Content.Players.empty();
    }
    void fillCell(const clubsim::structs::structjifenShopItem& item, engine::Node* cell) override;
    void openTip(const clubsim::structs::structjifenShopItem& item,
                 const clubsim::structs::Player& player) override;
};

}  // namespace tq
