/*
 * Shows the month card as one of two views and keeps them in step with the plan list stored in
 * GlobalData. onInit hides both views and asks for the status; onStatus stores the answer's list,
 * and setMonthCardStatus picks the buy view for an empty list or the sign view for its first plan.
 * Claims leave through recieveRewards, and onClaim edits the stored list to match what was
 * claimed. A paid order leaves the list alone and asks the status again. The views read the stored
 * list, so it has to be updated before they are redrawn.
 */
#include "screens/shops/MenuMonthCard.h"

#include "claimPaymentPlanRewards_types.h"
#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "net/RequestUserData.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "queryPaymentPlanStatus_types.h"
#include "screens/shops/ShopRules.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(100, 0);
// The wording of a confirmed month card.
constexpr int kBoughtText = 1451;
// The day states of a plan's OfferStatus as the grid shows them.
enum DayStatus : int8_t { DayWaiting = 0, DayClaimable = 1, DayClaimed = 2, DayMarked = 3 };

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

int activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

using lookup::setLabel;

using lookup::setShown;

void pushRewardPopup() {
    QuorvelLib::pushScreen<MenuFragResult>();
}

}  // namespace

MenuMonthCard::MenuMonthCard() : MonthCardScreen("MenuMonthCard", kStatusCode, kClaimCode) {}

// Returns a copy, so the caller's plan does not depend on the configuration staying as it is.
// Without a plan each call logs again, and the empty AppleKey of the default plan is what stops
// onBuy.
clubsim::structs::structPaymentPlanBrief MenuMonthCard::planOnSale() {
    const auto& plans = data()->getGlobalVals().PaymentPlans;
    if (plans.empty()) {
        engine::log("month card: the configuration offers no payment plan, nothing to buy");
        return clubsim::structs::structPaymentPlanBrief();
    }
    return plans.front();
}

bool MenuMonthCard::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    engine::Node* root = getRootNode();
    auto* buy = seek<engine::ui::Button>(root, "btnBuy");
    if (buy) {
        enableoutline(buy);
        buy->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onBuy(sender, type); });
    }
    auto* sign = seek<engine::ui::Button>(root, "btnSign");
    if (sign) {
        sign->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onSign(sender, type); });
    }
    focusState->registersimplebutton("btnBuy", buy, kPointer);
    focusState->registersimplebutton(keyControl_MenuVIP::kBonusControl,
                                     seek<engine::ui::Button>(root, keyControl_MenuVIP::kBonusControl), kPointer);
    focusState->registersimplebutton("btnSign", sign, kPointer);
    focusState->initex(this, kPointer);
    // Both views stay hidden until the status is known, so a player who holds a plan is not shown
    // the buy view first.
    showNodeSign(false);
    showNodeBuy(false);
    getMonthCardStatus();
    // The view is not chosen yet at this point, so both descriptions get the text.
    const std::string brief = planOnSale().Brief;
    setLabel(root, "desc1", brief);
    setLabel(root, "desc2", brief);
    return true;
}

void MenuMonthCard::moveBackButtonInto(const char* holderName) {
    engine::Node* root = getRootNode();
    auto* back = seek<engine::ui::Button>(root, "fanhui");
    auto* holder = seek<engine::Node>(root, holderName);
    // With the button already in the holder there is nothing to move, which lets a view be shown
    // again without detaching it.
    if (!back || !holder || back->getParent() == holder) return;
    // Kept alive while it changes parents.
    back->retain();
    back->removeFromParent();
    holder->addChild(back);
    back->release();
}

// The back button moves only when a view is shown. Hiding a view leaves the button inside it, so
// the other view has to be shown as well or the button stays in a hidden node.
void MenuMonthCard::showNodeBuy(bool shown) {
    if (shown) moveBackButtonInto("buy_fanhui");
    engine::Node* root = getRootNode();
    setShown(root, "nodeBuy", shown);
    setShown(root, "btnBuy", shown);
    setShown(root, keyControl_MenuVIP::kBonusControl, shown);
}

void MenuMonthCard::showNodeSign(bool shown) {
    if (shown) moveBackButtonInto("Sign_fanhui");
    engine::Node* root = getRootNode();
    setShown(root, "nodeSign", shown);
    setShown(root, "btnSign", shown);
}

void MenuMonthCard::getMonthCardStatus() {
    clubsim::transport::queryPaymentPlanStatus::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kStatusCode, &request, nullptr);
    showWebHint();
}

void MenuMonthCard::setMonthCardStatus() {
    const GlobalData::MonthCards_t& plans = data()->getMonthCardList();
    if (plans.empty()) {
        showNodeSign(false);
        showNodeBuy(true);
        // The focus goes to the button of the view just shown; the sign view does the same with
        // its own button.
        focusState->setkeybyname("btnBuy");
        const auto plan = planOnSale();
        setLabel(getRootNode(), "price",
                 QuorvelLib::string_format("%d %s", int(plan.Cost), data()->getPackageSpecial().ShopUnit.c_str()));
        initRewardsList();
        return;
    }
    showNodeSign(true);
    showNodeBuy(false);
    focusState->setkeybyname("btnSign");
    initSignGrid();
    // Each run with the flag still set sends a claim without a click. onClaim clears the flag in
    // the stored plan, so a later run does not ask a second time.
    if (plans.front().SpecialOfferAvailable) recieveRewards(true);
}

void MenuMonthCard::initRewardsList() {
    auto* strip = seek<engine::ui::ScrollView>(getRootNode(), "rewardList");
    if (!strip) return;
    // The view can be filled more than once, and without this the rewards would pile up in the
    // strip.
    strip->removeAllChildren();
    shops::fillRewardStrip(strip, planOnSale().SpecialOffer);
    focusState->pagePercents[strip] = 0;
}

// Rebuilds the whole grid from the first stored plan, both when the sign view opens and after a
// daily claim. Without a plan or a grid no day counts as claimable, so the button is hidden and
// the "recieved" marker shown.
void MenuMonthCard::initSignGrid() {
    engine::Node* root = getRootNode();
    auto* grid = seek<engine::Node>(root, "signGrid");
    const GlobalData::MonthCards_t& plans = data()->getMonthCardList();
    bool claimable = false;
    if (grid) grid->removeAllChildren();
    if (!plans.empty() && grid) {
        const auto& days = plans.front().OfferStatus;
        for (size_t i = 0; i < days.size(); ++i) {
            engine::Node* cell = engine::LayoutLoader::createNode(kCellLayout);
            // A cell that cannot be loaded leaves a gap: positions come from the day's index, so
            // the later days do not shift.
            if (!cell) continue;
            auto* dayNum = seek<engine::ui::Text>(cell, "dayNum");
            auto* icon = seek<engine::Sprite>(cell, "icon");
            switch (days[i]) {
                case DayWaiting:
                    if (icon) icon->setVisible(false);
                    if (dayNum) dayNum->setString(QuorvelLib::i2string(int(i + 1)));
                    break;
                case DayClaimable:
                    if (dayNum) dayNum->setVisible(false);
                    if (icon) icon->setTexture(kClaimableIcon);
                    claimable = true;
                    break;
                case DayClaimed:
                    if (dayNum) dayNum->setVisible(false);
                    break;
                case DayMarked:
                    if (dayNum) dayNum->setVisible(false);
                    if (icon) icon->setTexture(kMarkedIcon);
                    break;
                default:
                    // Any other state leaves the cell as laid out.
                    break;
            }
            // Index 10, the eleventh day, gives row 1 and column 2, so its cell stands at x = 2 *
            // 80 = 160 and y = 272 - 70 * 2 = 132. The row + 1 puts the first row at 202, one cell
            // height below the grid's top.
            const int row = int(i) / kCellsPerRow;
            const int column = int(i) % kCellsPerRow;
            cell->setPosition(float(column) * kCellWidth, kGridTop - kCellHeight * float(row + 1));
            grid->addChild(cell);
        }
    }
    // Button and marker are opposites, so one of them is shown at a time. onSign relies on this
    // visibility to decide whether a press may claim.
    setShown(root, "btnSign", claimable);
    setShown(root, "recieved", !claimable);
}

void MenuMonthCard::recieveRewards(bool specialOffer) {
    const GlobalData::MonthCards_t& plans = data()->getMonthCardList();
    if (plans.empty()) return;
    clubsim::transport::claimPaymentPlanRewards::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_Type(plans.front().Type);
    request.__set_SpecialOffer(specialOffer);
    // A request claims either the special offer or the day's offer, so the two flags are always
    // opposite.
    request.__set_Offer(!specialOffer);
    // The answer is not asked which kind of claim it belongs to; the word kept with the request
    // tells onClaim.
    sendBinaryRequestone(kClaimCode, &request,
                         RequestUserData::keep(*this, RequestUserData::kSpecial, specialOffer ? "yes" : "no"));
    showWebHint();
}

void MenuMonthCard::onBuy(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    const std::string product = planOnSale().AppleKey;
    // Without a plan on sale there is nothing to pay for (planOnSale logs it).
    if (product.empty()) return;
    startPurchase(product);
}

void MenuMonthCard::onSign(engine::Ref*, TouchEventType type) {
    auto* sign = seek<engine::ui::Button>(getRootNode(), "btnSign");
    // Only the sign view's visible button claims: from the buy view nothing is sent.
    if (!sign || !sign->isVisible()) return;
    if (!shops::clicked(type)) return;
    recieveRewards(false);
}

void MenuMonthCard::onStatus(engine::HttpResponse* response) {
    if (!response->isSucceed()) {
        // No answer: the view follows the plans the game already has.
        setMonthCardStatus();
        return;
    }
    hideWebHint();
    clubsim::transport::queryPaymentPlanStatus::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.Result != 0) return;
    // The list is stored first because setMonthCardStatus reads it back from GlobalData. A
    // non-zero Result has already returned, leaving the stored plans and the view as they were.
    data()->setMonthCardList(answer.StatusList);
    setMonthCardStatus();
}

void MenuMonthCard::onClaim(engine::HttpResponse* response) {
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::claimPaymentPlanRewards::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.Result != 0) return;
    engine::HttpRequest* request = response->getHttpRequest();
    const std::string* kept = RequestUserData::text(*this, request ? request->getUserData() : nullptr);
    // Without a kept word the claim is treated as a daily one.
    const bool special = kept && *kept == "yes";
    data()->insertRewardsToUserBase(answer.Rewards);
    // This is a copy: the changes below take effect only through setMonthCardList.
    GlobalData::MonthCards_t plans = data()->getMonthCardList();
    if (!plans.empty()) {
        if (special) {
            // The grid does not show the special offer, so this branch needs no redraw.
            plans.front().__set_SpecialOfferAvailable(false);
            data()->setMonthCardList(plans);
        } else {
            // One claim uses up one day, the first claimable one: states 2, 1, 1 become 2, 2, 1,
            // and the redrawn grid still offers the button for the third day.
            for (auto& day : plans.front().OfferStatus) {
                if (day == DayClaimable) {
                    day = DayClaimed;
                    break;
                }
            }
            data()->setMonthCardList(plans);
            initSignGrid();
        }
    }
    // The popup is created without arguments, so its rewards have to be set before it is pushed.
    MenuFragResult::setRewards(answer.Rewards);
    pushRewardPopup();
}

void MenuMonthCard::onIapCheck(engine::HttpResponse* response) {
    shops::PaidOrder::Check check = shops::PaidOrder::read(*this, response);
    if (check.answered && check.result < 0) {
        // Refused: the receipt stays for the overlay's polling.
        confirmWebResponceFail(check.answer.Message, check.result, &check.answer);
    } else if (check.answered && check.result == 0) {
        showAutoReleseMsgBox(QuorvelLib::TextManager::sharedTextManager()->getText(kBoughtText),
                             RiseUpMsgType_Text);
        // The new plan is not in the stored list yet; the answer to this request brings it and
        // switches the view.
        getMonthCardStatus();
    }
    // Runs for every outcome, including a check without an answer and a positive result, for which
    // nothing is shown.
    shops::PaidOrder::finish(check);
}

}  // namespace tq
