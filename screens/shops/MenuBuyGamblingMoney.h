#pragma once
// The betting-money exchange: the user chooses an amount of diamonds between 0 and the diamonds
// held (at least 1) with the slider, plus and minus or the keypad, sees its value in betting money
// (the amount divided by the store's GamblingMoneyRateHard) and confirms it in a yes/no box. The
// exchange itself has no server call yet: Yes sends nothing and changes nothing. While no rate is
// known (nothing sets one yet) OK says the exchange is not available in an OK box. Opened by the
// confirm dialog's betting-money button (130), which a bet short of betting money raises.
//
// Layout "res/uis/ccbBuyGamblingMoney.csb": texts "max", "number", "price"; slider "Slider"
// (select); buttons "onDec", "onInc", "btnzidingyi" (the keypad), "btnOk".
#include <string>

#include "framework/TextManager.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace engine::ui {
class Slider;
}  // namespace engine::ui

namespace tq {

class MenuBuyGamblingMoney : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBuyGamblingMoney.csb";
    static constexpr QuorvelLib::FixedText kKeypadTitle{"请输入兑换数量"};
    // "The betting money exchange is not available right now."
    static constexpr int kNotAvailableText = 2130;

    bool onInit() override;
    // On every enter, also back from the keypad: the largest amount and a typed one.
    void onEnterExt() override;
    void onUpdate(float dt) override { MenuCommon::onUpdate(dt); }

    void select(engine::Ref* sender, int type);
    void setNumber();
    void onInc(engine::Ref* sender, engine::ui::TouchEventType type);
    void onDec(engine::Ref* sender, engine::ui::TouchEventType type);
    void onzidingyi(engine::Ref* sender, engine::ui::TouchEventType type);
    void onOk(engine::Ref* sender, engine::ui::TouchEventType type);
    // Yes in the confirm box: the exchange has no server call yet, so nothing happens.
    void onBuy() {}

    int getExchangeMax() const { return exchangeMax; }
    int getExchangeAmount() const { return exchangeAmount; }
    engine::ui::Slider* getSlider() const { return amountSlider; }

    // The title on two lines: a title of words breaks at its inner space nearest the middle (the
    // space becomes the break); one without spaces, in a script of multi-byte characters, at the
    // first character boundary at or after byte (length / 2) + 2, none when that lies at or past
    // the end; a single word of plain letters stays on one line.
    static std::string brokenTitle(const std::string& title);

private:
    void showSlider();

    int exchangeMax = 0;
    int exchangeAmount = 1;
    engine::ui::Slider* amountSlider = nullptr;
    keyControl_gezi keyState;
};

}  // namespace tq
