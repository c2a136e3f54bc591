#pragma once
// What both month cards (MenuMonthCard, MenuBigMonthCard) share beyond the payment road of
// shops::PaidOrder: the order tracker stepped every frame, the platform's result kept for it,
// the focus state of their buttons, and their answers dispatched by call code to the card's
// status, claim and purchase-check handlers.
#include <string>

#include "screens/shops/PaidOrder.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuVIP.h"

namespace tq {
namespace shops {

class MonthCardScreen : public MenuCommon {
public:
    static constexpr int kIapCheckCode = PaidOrder::kIapCheckCode;

    // The screen's name (for the purchase's log lines) and the codes of its status and claim calls.
    MonthCardScreen(const char* screenName, int statusCode, int claimCode);
    ~MonthCardScreen() override;

    // The base step, then the order tracker's.
    void onUpdate(float dt) override;
    // The base step, then the answer to its handler by call code.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    // The platform's result for the purchase in progress; only kept, handled in the next frame.
    void payresult(engine::Node* node, void* result);

    const std::string& getOrderGUID() const { return purchase.order(); }
    const std::string& getProductKey() const { return purchase.product(); }
    keyControl_MenuVIP& getFocusState() { return *focusState; }

protected:
    // Starts the payment of the product (a new order replaces the one in progress).
    void startPurchase(const std::string& product);

    virtual void onStatus(engine::HttpResponse* response) = 0;
    virtual void onClaim(engine::HttpResponse* response) = 0;
    virtual void onIapCheck(engine::HttpResponse* response) = 0;

    keyControl_MenuVIP* focusState;

private:
    PaidOrder purchase;
    int statusCode;
    int claimCode;
};

}  // namespace shops
}  // namespace tq
