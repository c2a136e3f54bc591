/*
 * Connects a month card to its PaidOrder. A platform result passes through payresult into
 * purchase, the next onUpdate lets the tracker handle it and send the purchase check, and the
 * answer returns through onHttpRequestCompleted to onIapCheck.
 */
#include "screens/shops/MonthCardScreen.h"

#include "platform/engine/HttpResponse.h"

namespace tq {
namespace shops {

MonthCardScreen::MonthCardScreen(const char* screenName, int statusCall, int claimCall)
    : focusState(new keyControl_MenuVIP()), purchase(screenName), statusCode(statusCall), claimCode(claimCall) {}

MonthCardScreen::~MonthCardScreen() {
    delete focusState;
}

void MonthCardScreen::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    purchase.update(*this);
}

void MonthCardScreen::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    // The card's own codes are compared first, so a status or claim code equal to kIapCheckCode
    // would keep purchase checks from reaching onIapCheck.
    if (code == statusCode) {
        onStatus(response);
    } else if (code == claimCode) {
        onClaim(response);
    } else if (code == kIapCheckCode) {
        onIapCheck(response);
    }
}

void MonthCardScreen::payresult(engine::Node*, void* result) {
    purchase.keep(result);
}

void MonthCardScreen::startPurchase(const std::string& product) {
    purchase.start(this, &MonthCardScreen::payresult, product);
}

}  // namespace shops
}  // namespace tq
