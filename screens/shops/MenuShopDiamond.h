#pragma once
// The diamond shop: one row per product of the configuration (at most six, one per picture),
// each bought for real money through the TV platform's payment. A paid order's receipt is kept
// in "save1" before the game server is asked to confirm it (iapCheck), and is removed only once
// the server has answered it; an order the server does not confirm stays for the overlay's order
// polling. A first purchase ever also claims the first-deposit reward and shows it.
//
// Layout "res/uis/ccbShopDiamond.csb": text "money", scroll view "goodsList" (rows
// "res/uis/ctrls/CtrlDiamond.csb": button "btnBuy", pictures "goodsName" and "image", texts
// "num", "gift" (in "extra") and "price", marker "firstTime"); the back button "fanhui".
#include <string>

#include "screens/shops/PaidOrder.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_ScrollView.h"

namespace tq {

// The product-name pictures and the product icons, by row.
extern const char* const shopGoodsNames[6];
extern const char* const shopGoodsImages[6];

class MenuShopDiamond : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbShopDiamond.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlDiamond.csb";
    static constexpr int kIapCheckCode = shops::PaidOrder::kIapCheckCode;
    static constexpr int kClaimCode = 95;
    static constexpr int kTasksCode = 93;
    static constexpr int kFirstDepositTask = 1;
    static constexpr size_t kMaxProducts = 6;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    virtual void up();
    virtual void down();

    void onBuy(engine::Ref* sender, engine::ui::TouchEventType type);
    // The platform's result for the purchase in progress; only kept, handled in the next frame.
    void payresult(engine::Node* node, void* result);

    // The products shown: the configuration's, at most six.
    static size_t productCount();
    const std::string& getOrderGUID() const { return purchase.order(); }
    const std::string& getProductKey() const { return purchase.product(); }
    keyControl_ScrollView& getGoodsListFocus() { return goodsListFocus; }
    engine::Node* rowOf(int index) const;

private:
    void queueRows();
    void buildRow(const JiLvinfo& row);
    void showMoney();
    void onIapCheck(engine::HttpResponse* response);
    void onClaim(engine::HttpResponse* response);
    void onTasks(engine::HttpResponse* response);
    void askTasks();

    LazyList pendingRows;
    keyControl_ScrollView goodsListFocus;
    bool focusBound = false;
    const float visibleWidth = 950.0f;
    const float listHeight = 410.0f;
    const size_t rowsWithoutScroll = 5;
    const float rowPitch = 220.0f;
    // The order in progress: its id, product and the platform's result waiting to be handled.
    shops::PaidOrder purchase{"MenuShopDiamond"};
    bool gotFirstIAP = false;
};

}  // namespace tq
