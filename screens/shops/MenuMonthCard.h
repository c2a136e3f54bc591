#pragma once
// The month card: a payment plan bought for real money (the first plan of PaymentPlans). Without
// a plan held the buy view shows its price and the special-offer rewards; with one the sign view
// shows a grid of the plan's days, eight to a row, whose claimable day is claimed with
// "btnSign" once a day; the plan's special offer is claimed by itself as soon as the status
// says it is available. Opened by the main menu's month-card button and the rewards hub's
// month-card gift. The purchase takes the diamond shop's road (shops::PaidOrder); a confirmed
// order asks the status again, which switches to the sign view.
//
// Layout "res/uis/ccbMonthCard.csb": buttons "btnBuy", "btnGetBonus" (holding the reward strip
// "rewardList"), "btnSign"; nodes "nodeBuy" (texts "desc1", "price", holder "buy_fanhui") and
// "nodeSign" (text "desc2", container "signGrid", marker "recieved", holder "Sign_fanhui"); the
// back button "fanhui", moved into the holder of the view shown. Day cells
// "res/uis/ctrls/CtrlMonthCardSignItem.csb": text "dayNum", picture "icon".
#include <string>

#include "paymentPlanBrief_types.h"
#include "screens/shops/MonthCardScreen.h"

namespace tq {

class MenuMonthCard : public shops::MonthCardScreen {
public:
    static constexpr const char* kLayout = "res/uis/ccbMonthCard.csb";
    static constexpr const char* kCellLayout = "res/uis/ctrls/CtrlMonthCardSignItem.csb";
    static constexpr const char* kClaimableIcon = "images/uires/icon/30011.png";
    static constexpr const char* kMarkedIcon = "images/ui/players/month_ui_05.png";
    static constexpr int kStatusCode = 164;
    static constexpr int kClaimCode = 165;
    // Day cells: eight to a row, 80 apart; rows 70 apart from the grid's top at 272.
    static constexpr int kCellsPerRow = 8;
    static constexpr float kCellWidth = 80.0f;
    static constexpr float kCellHeight = 70.0f;
    static constexpr float kGridTop = 272.0f;

    MenuMonthCard();

    bool onInit() override;

    void onBuy(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSign(engine::Ref* sender, engine::ui::TouchEventType type);

    void getMonthCardStatus();
    // Chooses and fills the view from the plans stored in GlobalData.
    void setMonthCardStatus();
    void recieveRewards(bool specialOffer);
    void initRewardsList();
    void initSignGrid();
    void showNodeBuy(bool shown);
    void showNodeSign(bool shown);

    // The plan on sale: the first of PaymentPlans; a default plan (with a log line) without one.
    static clubsim::structs::structPaymentPlanBrief planOnSale();

private:
    void onStatus(engine::HttpResponse* response) override;
    void onClaim(engine::HttpResponse* response) override;
    void onIapCheck(engine::HttpResponse* response) override;
    void moveBackButtonInto(const char* holder);
};

}  // namespace tq
