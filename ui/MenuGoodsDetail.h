#pragma once
// The goods detail popup: one item of the bag as a large card (picture, rank, the value of its
// kind and a two-line description) with a sell button. Selling asks in a message box how many
// coins the sale brings, then lets the screen below (the bag) sell the item; a sponsor item
// opened from the bag sells every sponsor item at once.
//
// Layout "res/uis/ccbGoodsCardDetailLarge.csb": animations "girl", "sponsor", "fragment",
// "suit" by category 2 to 5; texts "value", "strRank", "desc1", "desc2"; rank displays
// "preRank", "newRank", "rank_1"; node "card"; button "btnchushou".
#include "ui/MenuCommon.h"

namespace tq {

class MenuGoodsDetail : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbGoodsCardDetailLarge.csb";

    bool onInit() override;
    void onUpdate(float dt) override;
    void initbutton();
    void btnchushou(engine::Ref* sender, engine::ui::TouchEventType type);

    // The message of the sale question.
    std::string saleMessage();

private:
    bool openedFromBag() const;
};

}  // namespace tq
