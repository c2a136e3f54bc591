#pragma once
// The big month card: a second card bought for real money, whose immediate reward is claimed by
// itself once the purchase is confirmed, and which gives a daily reward for its remaining days,
// claimed here; "btnXuFei" buys it again while it runs. The server describes the card and the
// user's state in one status call (initBigMonthInfo, 10); a claim (11) asks the status again and
// shows its rewards once the refreshed state is on screen. Opened by the main menu's
// big-month-card button and the confirm dialog's button 140. The purchase takes the diamond
// shop's road (shops::PaidOrder).
//
// Layout "res/uis/ccbBigMonthCard.csb": text "Remain"; reward strips "LiJirewardList" (the
// immediate reward) and "MeiRirewardList" (the daily one); nodes "nodeBuy", "nodeSign",
// "LijiLingQu" (the immediate reward taken); marker "MeiRiLiangqu" (today's taken); buttons
// "btnBuy", "btnLingqu", "btnXuFei"; the back button "fanhui".
#include <string>

#include "framework/TextManager.h"
#include "paymentPlanBrief_types.h"
#include "screens/shops/PaidOrder.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuVIP.h"

namespace tq {

class MenuBigMonthCard : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBigMonthCard.csb";
    static constexpr int kStatusCode = 10;
    static constexpr int kClaimCode = 11;
    static constexpr int kIapCheckCode = shops::PaidOrder::kIapCheckCode;
    // claimBigMonthRewards' PrizeType: today's reward, the purchase's reward.
    static constexpr int8_t kDailyPrize = 0;
    static constexpr int8_t kPurchasePrize = 1;
    static constexpr QuorvelLib::FixedText kBoughtMessage{"您成功购买了大月卡！"};

    MenuBigMonthCard();
    ~MenuBigMonthCard() override;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void onBuy(engine::Ref* sender, engine::ui::TouchEventType type);
    void onLingQu(engine::Ref* sender, engine::ui::TouchEventType type);
    // The platform's result for the purchase in progress; only kept, handled in the next frame.
    void payresult(engine::Node* node, void* result);
    void getBigMonthCardStatus();
    void showNodeBuy(bool shown);
    void showNodeSign(bool shown);

    const clubsim::structs::structPaymentPlanBrief& getMonthBrief() const { return monthBrief; }
    const std::string& getOrderGUID() const { return purchase.order(); }
    keyControl_MenuVIP& getFocusState() { return *focusState; }

private:
    void onStatus(engine::HttpResponse* response);
    void onClaim(engine::HttpResponse* response);
    void onIapCheck(engine::HttpResponse* response);
    void claim(int8_t prizeType);

    clubsim::structs::structPaymentPlanBrief monthBrief;
    shops::PaidOrder purchase{"MenuBigMonthCard"};
    keyControl_MenuVIP* focusState;
    bool showRewardsOnNextStatus = false;
};

}  // namespace tq
