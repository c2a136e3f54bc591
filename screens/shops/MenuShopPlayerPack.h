#pragma once
// The player-pack shop: one row per card pack of the configuration in a vertical list built as
// it scrolls into view; the row chosen (the first one at opening) shows its picture, price and
// the players it may hold, and the buy button buys it for diamonds (a yes/no box first). The
// cards drawn join the squad and show in the reward popup.
//
// Layout "res/uis/ccbShopPlayerPack.csb": button "Button_Buy", texts "moneyC", "price", "desc",
// picture "picture", vertical scroll view "goodsList" (rows "res/uis/ctrls/CtrlPlayerPack.csb":
// button "btnBuy", text "name", picture "image"); the back button "fanhui". The remote's left
// enters the rows, right goes back to the buy button.
#include <string>
#include <vector>

#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_ScrollView.h"
#include "userBriefInfo_types.h"

namespace tq {

class MenuShopPlayerPack : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbShopPlayerPack.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlPlayerPack.csb";
    static constexpr const char* kRowPictures = "res/images/ui/shop/%s";
    static constexpr const char* kPackPictures = "res/images/ui/cardplayer/%s";
    // The picture of a pack whose icon is no plain file name.
    static constexpr const char* kDefaultIcon = "pack_default.png";
    static constexpr int kBuyCode = 29;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void right() override;
    void left() override;

    void initbutton();
    void initPackList();
    void realcreateinfo(const JiLvinfo& row);
    void onselect(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBuyConfirm(engine::Ref* sender, engine::ui::TouchEventType type);
    // Sends the purchase confirmed in the yes/no box.
    void onBuy();

    // "有概率获得:", each player's name followed by " ,", then "等球星!".
    static std::string packDescription(const std::vector<clubsim::structs::structPlayerBrief>& players);

    int getPackageId() const { return packageId; }
    bool isPending() const { return pending; }
    engine::ui::Button* getBuyButton() const { return buyButton; }
    const std::vector<engine::ui::Button*>& getRowButtons() const { return rowButtons; }
    keyControl_ScrollView& getGoodsListFocus() { return goodsListFocus; }

private:
    void showMoney();
    // Scrolls the row the focus moves to into the view.
    void followFocusedRow();

    const float listWidth = 180.0f;
    const float listHeight = 620.0f;
    const size_t rowsWithoutScroll = 8;
    LazyList pendingRows;
    keyControl_ScrollView goodsListFocus;
    engine::ui::Button* buyButton = nullptr;
    std::vector<engine::ui::Button*> rowButtons;
    int packageId = -1;
    const float rowHeight = 75.0f;
    bool firstRowSelected = false;
    bool pending = false;
    // The row the focus was on when Right handed the keys to the buy button.
    int lastRow = 0;
    // The row the list last scrolled to (compared only, never used).
    const engine::Node* followedRow = nullptr;
};

// The goods-pack shop: opened by nothing; it loads no layout and its handlers do nothing.
class MenuShopGoodsPack : public MenuCommon {
public:
    bool onInit() override { return true; }
};

}  // namespace tq
