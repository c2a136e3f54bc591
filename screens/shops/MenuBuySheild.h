#pragma once
// The PvP shield shop: one card per offer of the configuration's ShieldDef (its picture, Brief and
// diamond price); pressing a card buys that shield (buyShield, 36) when the diamonds cover it,
// stores the protection's new end the server answers, charges the price and closes. Opened by
// the PvP search's shield button.
//
// Layout "res/uis/ccbBuySheild.csb": horizontal scroll view "sheildList"; cards
// "res/uis/ctrls/CtrlSheild.csb": texts "sheildName", "price", sprite "sheildImage", button
// "btnBuy" (the whole card).
#include "ui/MenuCommon.h"

namespace tq {

class MenuBuySheild : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBuySheild.csb";
    static constexpr const char* kCardLayout = "res/uis/ctrls/CtrlSheild.csb";
    static constexpr const char* kPicture = "res/images/ui/union/protect_ui_%02d.png";
    static constexpr int kBuyShieldCode = 36;

    bool onInit() override;
    void onUpdate(float dt) override { MenuCommon::onUpdate(dt); }
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    // Buys the pressed card's shield: the button's tag is the price, its card's tag the shield.
    void onBuy(engine::Ref* sender, engine::ui::TouchEventType type);

    int getShieldPrice() const { return shieldPrice; }
    // The picture of the card at the index: 01 for the first, then 03, 04, ...
    static std::string pictureOf(int index);

private:
    int shieldPrice = 0;
    bool pending = false;
    float cardWidth = 410.0f;
    float listHeight = 410.0f;
    int cardsWithoutScroll = 3;
};

}  // namespace tq
