/*
 * Sells packs of stimulant for diamonds and stays open between purchases. onInit() wires the
 * buttons and then draws the balances; onOK() checks the price and sends the request. Once an
 * answer is accepted, onHttpRequestCompleted() changes the local user data first and then has
 * setUIContent() redraw from it.
 */
#include "screens/shops/MenuBuyStimulant.h"

#include "buyStimulant_types.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/ShopRules.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

const engine::Vec2 kPointer(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

}  // namespace

bool MenuBuyStimulant::onInit() {
    loadCSB(kLayout);
    initbutton();
    setUIContent();
    return true;
}

void MenuBuyStimulant::initbutton() {
    engine::Node* root = getRootNode();
    auto* ok = seek<engine::ui::Button>(root, "btnOK");
    auto* close = seek<engine::ui::Button>(root, "btnBack");
    if (ok) {
        ok->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onOK(sender, type); });
        enableoutline(ok);
    }
    if (close) {
        close->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onBack(sender, type); });
        enableoutline(close);
    }
    registersimplebutton("", close, kPointer);
    registersimplebutton("", ok, kPointer);
    initex(this);
    right();
}

void MenuBuyStimulant::setUIContent() {
    const auto& user = data()->getUserbase();
    const auto& values = data()->getGlobalVals();
    // Selects the price line below; a balance equal to the cost counts as enough.
    diamondsEnough = user.HardMoney >= values.BuyStimulantCost;
    if (auto* capacity = seek<engine::ui::Text>(getRootNode(), "capacity")) {
        capacity->setString(QuorvelLib::i2string(user.Stimulant));
    }
    showHardMoneyNew(false, false);
    const std::string cost = std::to_string(values.BuyStimulantCost);
    const std::string pack = std::to_string(values.StimulantPackSize);
    if (auto* msg = seek<engine::ui::Text>(getRootNode(), "msg")) {
        // The two texts take their numbers in opposite order: with a cost of 20 and a pack of 50,
        // text 1474 is filled with 20, 50 and text 1475 with 50, 20.
        msg->setString(diamondsEnough ? fillTexts(text(1474), {cost, pack})
                                      : fillTexts(text(1475), {pack, cost}));
    }
}

void MenuBuyStimulant::onOK(engine::Ref*, engine::ui::TouchEventType type) {
    if (!shops::clicked(type) || pending) return;
    // Tested at the press against current data, not through diamondsEnough, which dates from the
    // last setUIContent().
    if (!checkIsDiamondEnough(data()->getGlobalVals().BuyStimulantCost, true)) return;
    clubsim::transport::buyStimulant::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kBuyStimulantCode, &request, nullptr);
    // A purchase waits under the loading panel, so a second press cannot buy twice.
    showWebHint();
    pending = true;
}

void MenuBuyStimulant::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (requestCode(response) != kBuyStimulantCode) return;
    // Released on failure as well, otherwise one failed request would block OK for as long as the
    // popup is open.
    pending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::buyStimulant::Response answer;
    if (!takeAnswer(response, answer)) return;
    auto& user = data()->getUserbase();
    const auto& values = data()->getGlobalVals();
    // Gain and charge are worked out from the configuration, not read from the answer: holding 30
    // with a pack of 50 gives 80.
    user.__set_Stimulant(user.Stimulant + values.StimulantPackSize);
    user.__set_HardMoney(balanceAfter(user.HardMoney, values.BuyStimulantCost));
    // Has to follow both setters, since it reads the new balances and may switch to text 1475 when
    // the remaining diamonds no longer cover a pack.
    setUIContent();
    showAutoReleseMsgBox(fillText(text(1476), values.StimulantPackSize), RiseUpMsgType_Text);
}

}  // namespace tq
