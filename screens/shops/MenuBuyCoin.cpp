/*
 * Exchanges diamonds for coins, with price and gain taken from the stored user values.
 * setDiamondCost copies these onto the screen, onBuyCoin checks the day's allowance and the
 * diamonds and sends the request, and the answer updates the stored balance, count and next price.
 * After that setDiamondCost runs again, so the screen is ready for another exchange, and a popup
 * shows the gain. The pending flag blocks a second request until the first is answered.
 */
#include "screens/shops/MenuBuyCoin.h"

#include "buySoftMoney_types.h"
#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/ShopRules.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(100, 0);
// The diamond bar's add button is small: the pointer's usual offset would point past it.
const engine::Vec2 kAddPointer(20, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

using lookup::setLabel;

}  // namespace

bool MenuBuyCoin::onInit() {
    loadCSB(kLayout);
    if (auto* rotating = seek<engine::Node>(getRootNode(), "RotatingNode")) {
        QuorvelLib::rotateNode(rotating, kSecondsPerTurn);
    }
    // This runs before initbutton so that the diamond bar's add button is already registered when
    // initex starts the focus.
    setDiamondCost();
    initbutton();
    return true;
}

void MenuBuyCoin::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuBuyCoin::setDiamondCost() {
    const auto& values = data()->getUserValues();
    const auto& user = data()->getUserbase();
    // The price is remembered as shown, and onBuyCoin checks the diamonds against this same
    // number.
    coinPrice = values.curBuySoftHardCost;
    engine::Node* root = getRootNode();
    setLabel(root, "cost", QuorvelLib::i2string(coinPrice));
    setLabel(root, "coinGot", QuorvelLib::i2string(values.curNewBuySoftGot));
    // Used and allowed exchanges: a count of 2 with an allowance of 5 reads "2/5".
    setLabel(root, "count",
             QuorvelLib::string_format("%d/%d", int(int8_t(user.BuySoftCount)),
                                       shops::buySoftAllowance(int8_t(user.VIP))));
    // This must be read before showHardMoneyNew, which creates the bar. The method runs again
    // after each exchange, and without the flag the add button would be registered with the focus
    // every time.
    const bool firstTime = getHardMoneyBar() == nullptr;
    showHardMoneyNew(true, false);
    if (firstTime && getHardMoneyBar()) {
        if (auto* add = seek<engine::ui::Button>(getHardMoneyBar(), "onAddDiamond")) {
            add->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { addzuanshi(sender, type); });
            focusState.registersimplebutton("", add, kAddPointer);
        }
    }
    showSoftMoneyNew(false, false);
}

void MenuBuyCoin::initbutton() {
    engine::Node* root = getRootNode();
    auto* buy = seek<engine::ui::Button>(root, "btnBuyCoin");
    auto* vip = seek<engine::ui::Button>(root, "btnVip");
    if (buy) {
        enableoutline(buy);
        buy->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onBuyCoin(sender, type); });
    }
    if (vip) {
        vip->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onVIP(sender, type); });
    }
    focusState.registersimplebutton("", buy, kPointer);
    focusState.registersimplebutton("", vip, kPointer);
    focusState.initex(this, kPointer);
}

void MenuBuyCoin::onBuyCoin(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type) || pending) return;
    const auto& user = data()->getUserbase();
    // With an allowance of 5, a count of 4 still goes through and a count of 5 gets the message.
    // The allowance is tested before the diamonds, so a used-up day is reported even when the
    // balance is too low.
    if (int8_t(user.BuySoftCount) >= shops::buySoftAllowance(int8_t(user.VIP))) {
        showRiseUpMsg(QuorvelLib::TextManager::sharedTextManager()->getText(81), RiseUpMsgType_Text, false);
        return;
    }
    if (!checkIsDiamondEnough(coinPrice, true)) return;
    clubsim::transport::buySoftMoney::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kBuyCoinCode, &request, nullptr);
    showWebHint();
    pending = true;
}

void MenuBuyCoin::onVIP(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    ScreenCreators::shared().push(ScreenType::MenuVIP);
}

void MenuBuyCoin::addzuanshi(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    onAddDiamond();
}

void MenuBuyCoin::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Answers to other requests leave here with pending untouched.
    if (requestCode(response) != kBuyCoinCode) return;
    pending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::buySoftMoney::Response answer;
    if (!takeAnswer(response, answer)) return;
    // This one object, holding only the coins gained, is both credited to the user and shown in
    // the popup, so the two amounts agree.
    clubsim::structs::structRewards rewards;
    rewards.__set_SoftMoney(answer.thisNewSoftGot);
    data()->insertRewardsToUserBase(rewards);
    auto& user = data()->getUserbase();
    user.__set_HardMoney(balanceAfter(user.HardMoney, answer.thisHardCost));
    // The answer brings no new count, so it is raised here; the "count" label and the allowance
    // test both depend on it.
    user.__set_BuySoftCount(int8_t(user.BuySoftCount + 1));
    auto& values = data()->getUserValues();
    values.__set_curNewBuySoftGot(answer.nextNewSoftGot);
    values.__set_curBuySoftHardCost(answer.nextHardCost);
    // This has to follow the storing of the next gain and price. If the answer names 30 as the
    // next cost, the label and coinPrice both become 30 here.
    setDiamondCost();
    MenuFragResult::setRewards(rewards);
    // The popup is built by hand because the multiplier has to be set between setInitParams and
    // initChecked. Until autorelease this method owns it, so both failure paths delete it. The
    // exchange has been credited by then, and a failure costs only the popup.
    auto* popup = new MenuFragResult();
    if (!popup->setInitParams()) {
        delete static_cast<engine::Ref*>(popup);
        return;
    }
    if (answer.isCritical) popup->setBaoji(answer.CritNum);
    if (!popup->initChecked()) {
        delete static_cast<engine::Ref*>(popup);
        return;
    }
    popup->autorelease();
    QuorvelLib::Director::pushScene(popup);
}

}  // namespace tq
