/*
 * Sells one portion of energy for diamonds. onInit looks up the price of the next purchase once
 * and keeps the outcome in priced and diamondsEnough, which onOK later reads to choose between the
 * limit dialog, the diamond shop and the request. The pending flag spans the time from sending to
 * the answer, so one press gives one request. A good answer replaces the stored user record and
 * closes the screen.
 */
#include "screens/shops/MenuAddEnergy.h"

#include "buyEnergy_types.h"
#include "framework/Director.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/ShopRules.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(100, 0);
// The confirm dialog's button that opens the VIP screen.
constexpr int kVipButton = 100;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

using lookup::setLabel;

}  // namespace

bool MenuAddEnergy::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    int price = 0;
    priced = priceOfNext(price);
    // priced has to be tested first: after a failed lookup price is still 0, and a balance of 0 or
    // more would count as enough.
    diamondsEnough = priced && data()->getUserbase().HardMoney >= price;
    showHardMoneyNew(false, false);
    engine::Node* root = getRootNode();
    setLabel(root, "needDiamond", priced ? QuorvelLib::i2string(price) : std::string("-"));
    setLabel(root, "energyGetted", QuorvelLib::i2string(data()->getGlobalVals().BuyEnergyValue));
    return true;
}

void MenuAddEnergy::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

bool MenuAddEnergy::priceOfNext(int& price) {
    // The number of purchases already made is the index of the next price: with prices 10, 20, 40
    // and a count of 2, the next one costs 40. A count of 3 has no entry, so the method returns
    // false and leaves price as the caller set it.
    const int bought = int8_t(data()->getUserbase().BuyEnergyCount);
    const auto& prices = data()->getGlobalVals().BuyEnergyHardCost;
    if (bought < 0 || size_t(bought) >= prices.size()) {
        engine::log("energy: no price for purchase %d (%zu prices)", bought, prices.size());
        return false;
    }
    price = prices[size_t(bought)];
    return true;
}

void MenuAddEnergy::initbutton() {
    engine::Node* root = getRootNode();
    auto* ok = seek<engine::ui::Button>(root, "btnOK");
    auto* back = seek<engine::ui::Button>(root, "btnBack");
    if (ok) {
        enableoutline(ok);
        ok->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onOK(sender, type); });
    }
    if (back) {
        enableoutline(back);
        back->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { QuorvelLib::Scene::onBack(sender, type); });
    }
    // back is registered before ok; swapping the two could put the first focus on the button that
    // spends diamonds.
    registersimplebutton("", back, kPointer);
    registersimplebutton("", ok, kPointer);
    // OK spends diamonds: the focus starts on the closing button, so Enter pressed out of
    // habit buys nothing.
    initex(this);
}

void MenuAddEnergy::showLimit() {
    ConfirmDialog::confirm(text(110), text(301), 0, kVipButton, nullptr, 0, 0);
}

void MenuAddEnergy::onOK(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type) || pending) return;
    // Past the price list nothing more can be bought today: the limit's dialog, not the shop.
    if (!priced) {
        showLimit();
        return;
    }
    // diamondsEnough is also false when no price was found, so this test must follow the one on
    // priced.
    if (!diamondsEnough) {
        ScreenCreators::shared().push(ScreenType::MenuShopDiamond);
        return;
    }
    const auto& user = data()->getUserbase();
    // The allowance is a count of purchases, so with an allowance of 3 the third is still sent
    // (count 2) and the next press gets the dialog (count 3).
    if (int8_t(user.BuyEnergyCount) >= shops::buyEnergyAllowance(int8_t(user.VIP))) {
        showLimit();
        return;
    }
    clubsim::transport::buyEnergy::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kBuyEnergyCode, &request, nullptr);
    showWebHint();
    pending = true;
}

void MenuAddEnergy::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Answers to other requests stop here, before pending is cleared, so they can't reopen the
    // button while a purchase is under way.
    if (requestCode(response) != kBuyEnergyCode) return;
    pending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::buyEnergy::Response answer;
    if (!takeAnswer(response, answer)) return;
    // The server's user record replaces the local one whole, so nothing is added or subtracted
    // here.
    data()->setUserbase(answer.UserBase);
    QuorvelLib::Director::popScene();
}

}  // namespace tq
