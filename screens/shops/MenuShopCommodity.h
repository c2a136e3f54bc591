#pragma once
// The item shop: one row per entry of the configuration's commodity catalogue, sold for
// diamonds in a count the player picks in the number picker (1 to what the diamonds pay for);
// the total is confirmed in a yes/no box and bought with buyCommodity. The goods bought join the
// bag and show in the reward popup; the diamonds follow the server's record.
//
// Layout "res/uis/ccbShopCommodity.csb": text "moneyC", horizontal scroll view "goodsList" (rows
// "res/uis/ctrls/CtrlGoodsPack.csb": button "btnBuy", texts "name", "desc", "price", pictures
// "image" and "webImage"); the back button "fanhui".
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_ScrollView.h"

namespace tq {

class MenuShopCommodity : public MenuCommon,
                          public CommodityBuyer,
                          public ScreenOf<ScreenType::MenuShopCommodity> {
public:
    static constexpr const char* kLayout = "res/uis/ccbShopCommodity.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlGoodsPack.csb";
    static constexpr int kBuyCode = 157;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    // The count confirmed in the picker (or 1 without one) for the row under "index".
    void onBuyConfirm(int count) override;
    // Sends the purchase confirmed in the yes/no box.
    void onBuy();
    void onSetBuyNumber(engine::Ref* sender, engine::ui::TouchEventType type);

    void initPackList();
    void realcreateinfo(const JiLvinfo& row);

    int getChosenCommodityId() const { return chosenCommodityId; }
    bool isPending() const { return pending; }
    keyControl_ScrollView& getGoodsListFocus() { return goodsListFocus; }
    const LazyList& getPendingRows() const { return pendingRows; }

private:
    void showMoney();

    const float visibleWidth = 950.0f;
    const float listHeight = 410.0f;
    const size_t rowsWithoutScroll = 4;
    LazyList pendingRows;
    keyControl_ScrollView goodsListFocus;
    int chosenCommodityId = -1;
    const float rowPitch = 270.0f;
    bool pending = false;
};

}  // namespace tq
