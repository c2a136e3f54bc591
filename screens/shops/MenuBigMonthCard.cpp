/*
 * Shows the big month card as either for sale or running, and claims its rewards.
 * getBigMonthCardStatus asks the server for the state, and onStatus turns the answer into visible
 * buttons, reward strips and focus. The daily press and a confirmed purchase both go through claim
 * and differ only in the prize type, and both are answered in onClaim. That method credits the
 * rewards, asks for the status again and sets showRewardsOnNextStatus, so the gains popup opens
 * only after the state has been refreshed.
 */
#include "screens/shops/MenuBigMonthCard.h"

#include "claimBigMonthRewards_types.h"
#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "initBigMonthInfo_types.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/ShopRules.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

int activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

using lookup::setShown;

// Fills a reward strip once per screen: a strip that holds rewards already keeps them.
void fillOnce(engine::Node* root, const char* name, clubsim::structs::structRewardBrief rewards) {
    // onStatus runs again after each successful claim, so without the child count the strip would
    // be filled a second time.
    auto* strip = seek<engine::ui::ScrollView>(root, name);
    if (!strip || strip->getChildrenCount() > 0) return;
    shops::fillRewardStrip(strip, std::move(rewards));
}

}  // namespace

MenuBigMonthCard::MenuBigMonthCard() : MonthCardScreen("MenuBigMonthCard", kStatusCode, kClaimCode) {}

bool MenuBigMonthCard::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    engine::Node* root = getRootNode();
    auto* buy = seek<engine::ui::Button>(root, "btnBuy");
    auto* lingqu = seek<engine::ui::Button>(root, "btnLingqu");
    auto* renew = seek<engine::ui::Button>(root, "btnXuFei");
    // Buying and renewing share one handler, because both pay for the same product, the one named
    // in monthBrief.
    for (auto* button : {buy, renew}) {
        if (button) {
            button->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onBuy(sender, type); });
        }
    }
    if (lingqu) {
        lingqu->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onLingQu(sender, type); });
    }
    if (buy) enableoutline(buy);
    if (lingqu) enableoutline(lingqu);
    // onStatus moves the focus with setkeybyname using these same names, so a name changed here
    // must be changed there too.
    focusState->registersimplebutton("btnBuy", buy, kPointer);
    focusState->registersimplebutton("btnLingqu", lingqu, kPointer);
    focusState->registersimplebutton("btnXuFei", renew, kPointer);
    focusState->initex(this, kPointer);
    // Both groups stay hidden until the status arrives, since before that it isn't known whether
    // the card is running.
    showNodeSign(false);
    showNodeBuy(false);
    getBigMonthCardStatus();
    return true;
}

void MenuBigMonthCard::showNodeBuy(bool shown) {
    engine::Node* root = getRootNode();
    setShown(root, "nodeBuy", shown);
    setShown(root, "btnBuy", shown);
}

// The claim and renew buttons are switched by name together with the node, so the two groups can
// be swapped as a whole. Callers show one group and hide the other.
void MenuBigMonthCard::showNodeSign(bool shown) {
    engine::Node* root = getRootNode();
    setShown(root, "nodeSign", shown);
    setShown(root, "btnLingqu", shown);
    setShown(root, "btnXuFei", shown);
}

void MenuBigMonthCard::getBigMonthCardStatus() {
    clubsim::transport::initBigMonthInfo::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kStatusCode, &request, nullptr);
    showWebHint();
}

// prizeType is kDailyPrize for the button and kPurchasePrize after a payment. The answer carries
// the same request code for both, so onClaim treats them alike.
void MenuBigMonthCard::claim(int8_t prizeType) {
    clubsim::transport::claimBigMonthRewards::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_PrizeType(prizeType);
    sendBinaryRequestone(kClaimCode, &request, nullptr);
    showWebHint();
}

void MenuBigMonthCard::onBuy(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    if (monthBrief.AppleKey.empty()) {
        // Before the status names the card there is no product to pay for.
        engine::log("big month card: no card described yet, nothing to buy");
        return;
    }
    startPurchase(monthBrief.AppleKey);
}

void MenuBigMonthCard::onLingQu(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    claim(kDailyPrize);
}

void MenuBigMonthCard::onStatus(engine::HttpResponse* response) {
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::initBigMonthInfo::Response answer;
    if (!takeAnswer(response, answer)) return;
    engine::Node* root = getRootNode();
    if (auto* remain = seek<engine::ui::Text>(root, "Remain")) remain->setString(QuorvelLib::i2string(answer.LeftDays));
    // The brief is kept beyond this call because onBuy takes the product key from it.
    monthBrief = answer.MonthBrief;
    fillOnce(root, "LiJirewardList", answer.FirstItems);
    fillOnce(root, "MeiRirewardList", answer.DayItems);
    // With 0 days left the card is offered for sale; from 1 day on, the claim and renew buttons
    // take its place.
    if (answer.LeftDays < 1) {
        showNodeSign(false);
        showNodeBuy(true);
        focusState->setkeybyname("btnBuy");
    } else {
        showNodeSign(true);
        showNodeBuy(false);
        setShown(root, "LijiLingQu", true);
        auto* lingqu = seek<engine::ui::Button>(root, "btnLingqu");
        // Only the value 1 leaves today's reward open. Then the claim button is enabled, the taken
        // marker is hidden and the focus goes to "btnLingqu". Any other value disables the button,
        // shows the marker and moves the focus to "btnXuFei", so it doesn't rest on a disabled
        // button.
        const bool claimable = answer.IsTodayEnable == 1;
        if (lingqu) lingqu->setEnabled(claimable);
        setShown(root, "MeiRiLiangqu", !claimable);
        focusState->setkeybyname(claimable ? "btnLingqu" : "btnXuFei");
    }
    // The flag is cleared before the push, so one claim opens one popup and later status answers
    // open none. The popup's rewards were handed over earlier by setRewards in onClaim.
    if (showRewardsOnNextStatus) {
        showRewardsOnNextStatus = false;
        QuorvelLib::pushScreen<MenuFragResult>();
    }
}

void MenuBigMonthCard::onClaim(engine::HttpResponse* response) {
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::claimBigMonthRewards::Response answer;
    if (!takeAnswer(response, answer)) return;
    // A result other than 0 credits nothing and asks for no new status.
    if (answer.Result != 0) return;
    data()->insertRewardsToUserBase(answer.Rewards);
    MenuFragResult::setRewards(answer.Rewards);
    getBigMonthCardStatus();
    showRewardsOnNextStatus = true;
}

void MenuBigMonthCard::onIapCheck(engine::HttpResponse* response) {
    const shops::PaidOrder::Check check = shops::PaidOrder::read(*this, response);
    // A refused check is silent: the receipt stays for the overlay's polling.
    if (check.answered && check.result == 0) {
        showAutoReleseMsgBox(kBoughtMessage, RiseUpMsgType_Text);
        claim(kPurchasePrize);
    }
    // finish is called for every check, whether paid, refused or unanswered, and only after the
    // claim has been sent.
    shops::PaidOrder::finish(check);
}

}  // namespace tq
