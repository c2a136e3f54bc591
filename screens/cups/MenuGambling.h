#pragma once
// The match-betting prototypes, which no screen opens yet: the hub of betting on real matches by
// day (no behaviour so far: every operation is a placeholder for the hub to come) and the dialog
// that sets the stake on one outcome of the current match and places it (bidGambling, 142). The
// current day, match and side are the store's (CurGamblingDay, CurGamblingMatch, CurGamblingBet:
// 0 the first team wins, 1 the second, any other a draw); the stakes placed are the store's
// GambingMatchInfo. Neither has a layout yet.
#include "ui/MenuCommon.h"

namespace engine::ui {
class Slider;
}  // namespace engine::ui

namespace tq {

class MenuGambling : public MenuCommon {
public:
    bool onInit() override { return true; }
    void onEnterExt() override {}
    void onExitExt() override {}
    void onUpdate(float) override {}

    virtual void registerCallBackFuncs() {}
    virtual void onGambling(engine::Ref*) {}
    virtual void onBack(engine::Ref*) {}
    virtual void onBet(engine::Ref*) {}
    virtual void onGetRewards(engine::Ref*) {}
    virtual void onGamble(engine::Ref*) {}
    virtual void onPrevDay(engine::Ref*) {}
    virtual void onNextDay(engine::Ref*) {}
    virtual void onAddGamblingMoney(engine::Ref*) {}
    virtual void onShop(engine::Ref*) {}
    virtual void onBuy(engine::Ref*) {}
    virtual void onBuyConfirm(engine::Ref*) {}
    virtual void onPackDetail(engine::Ref*) {}
    virtual void onFlipBack(engine::Ref*) {}
    virtual void onFlip1(engine::Ref*) {}
    virtual void onFlip1End(engine::Ref*) {}
    virtual void onFlip2(engine::Ref*) {}
    virtual void onFlip2End(engine::Ref*) {}
    virtual void onListDataBind(engine::Ref*) {}

    void onUpdatePerSec(float) {}
    void updateGamblingBet() {}
    void refreshMatchList() {}
    void refreshGamblingMatchList() {}
    void refreshShopList() {}
    void getGamblingBundles() {}
    void setCurDay(int) {}
};

class MenuGamblingBet : public MenuCommon {
public:
    static constexpr int kBidCode = 142;

    bool onInit() override { return true; }
    void onEnterExt() override {}
    void onUpdate(float dt) override { MenuCommon::onUpdate(dt); }
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    virtual void registerCallBackFuncs() {}
    // Places the stake: sends the three stakes with the chosen side's changed (a raise only when
    // the betting money covers it), or closes when nothing changes.
    virtual void onOk(engine::Ref* sender);
    virtual void onBack(engine::Ref* sender);
    virtual void onInc(engine::Ref* sender);
    virtual void onDec(engine::Ref* sender);
    void onSliderValueChanged(engine::Ref* sender);
    void setBet(int) {}

    int getBet() const { return bet; }
    void setBetValue(int value) { bet = value; }
    int getBetMax() const { return betMax; }
    void setBetMax(int value) { betMax = value; }
    int getToPay() const { return toPay; }
    void setSlider(engine::ui::Slider* control) { slider = control; }

private:
    void showBet();

    int bet = 0;
    int betMax = 0;
    int toPay = 0;
    engine::ui::Slider* slider = nullptr;
    // The stakes sent, kept until the answer accepts them.
    int sentMatch = 0;
    int sentA = 0, sentB = 0, sentDraw = 0;
};

}  // namespace tq
