/*
 * Shows the user's points and coupons and leads into the two shops that spend them. A button press
 * goes through ask(), which requests that shop's offers; the shop is pushed from
 * onHttpRequestCompleted() only after the list has arrived, so it gets its items when it opens.
 * Both shops share the pending flag, so waiting for one also blocks the other.
 */
#include "screens/shops/MenuJiFenRuKou.h"

#include "framework/ScreenOpen.h"
#include "jifenShop_types.h"
#include "liQuanShop_types.h"
#include "screens/shops/MenuJiFenShangCheng.h"
#include "screens/shops/MenuLiQuanShangCheng.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(167, 227);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

// Copies the answer's items into the shop's own ItemMap type by iterator range, so one function
// serves both shops. The lambda captures items by reference, so it has to run before the caller's
// answer goes out of scope.
template <class Shop, class Items>
void openShop(const Items& items) {
    QuorvelLib::pushScreen<Shop>([&](Shop* shop) {
        shop->setItemMap(typename Shop::ItemMap(items.begin(), items.end()));
    });
}

}  // namespace

bool MenuJiFenRuKou::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    return true;
}

void MenuJiFenRuKou::initbutton() {
    engine::Node* root = getRootNode();
    auto* points = seek<engine::ui::Button>(root, "jifenbtn");
    auto* coupons = seek<engine::ui::Button>(root, "liquanbtn");
    if (points)
        points->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { JiFen(sender, type); });
    if (coupons)
        coupons->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { LiQuan(sender, type); });
    registersimplebutton("", points, kPointer);
    registersimplebutton("", coupons, kPointer);
    initex(this);
}

// The balances are read here and not in onInit(), because a purchase in a shop can change them
// while this screen waits beneath.
void MenuJiFenRuKou::onEnterExt() {
    MenuCommon::onEnterExt();
    const auto& user = data()->getUserbase();
    shops::setLabel(getRootNode(), "playerjifen", QuorvelLib::i2string(user.Jifen));
    shops::setLabel(getRootNode(), "playerliquan", QuorvelLib::i2string(user.LiQuan));
}

void MenuJiFenRuKou::JiFen(engine::Ref*, TouchEventType type) {
    if (shops::clicked(type)) ask(kPointsShopCode);
}

void MenuJiFenRuKou::LiQuan(engine::Ref*, TouchEventType type) {
    if (shops::clicked(type)) ask(kCouponShopCode);
}

void MenuJiFenRuKou::ask(int code) {
    // One list at a time: a second press before the answer would open the shop twice.
    if (pending) return;
    // Also built for the coupon shop, where it only supplies ClientInfo and UserId for the other
    // request type.
    clubsim::transport::jifenShop::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    if (code == kPointsShopCode) {
        sendBinaryRequestone(code, &request, nullptr);
    } else {
        clubsim::transport::liQuanShop::Request coupons;
        coupons.__set_ClientInfo(request.ClientInfo);
        coupons.__set_UserId(request.UserId);
        sendBinaryRequestone(code, &coupons, nullptr);
    }
    showWebHint();
    pending = true;
}

void MenuJiFenRuKou::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    if (code != kPointsShopCode && code != kCouponShopCode) return;
    // Cleared whatever the outcome, so both buttons work again after a failed request.
    pending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    if (code == kPointsShopCode) {
        clubsim::transport::jifenShop::Response answer;
        // Unless takeAnswer() succeeds and Result is 0, no shop is pushed and the user stays on
        // this screen.
        if (takeAnswer(response, answer) && answer.Result == 0) openShop<MenuJiFenShangCheng>(answer.Items);
    } else {
        clubsim::transport::liQuanShop::Response answer;
        if (takeAnswer(response, answer) && answer.Result == 0) openShop<MenuLiQuanShangCheng>(answer.Items);
    }
}

}  // namespace tq
