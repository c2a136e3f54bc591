/*
 * Builds a card for each shield offer in the configuration and sells the shield whose card is
 * pressed. onInit() stores the offer's price and id as node tags, and onBuy() reads them back to
 * check the diamonds and send the request. The price waits in shieldPrice until
 * onHttpRequestCompleted() takes it off the local balance, and pending keeps a second purchase
 * from starting in between.
 */
#include "screens/shops/MenuBuySheild.h"

#include "buyShield_types.h"
#include "framework/Director.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/ShopRules.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

// The pointer sits on the middle of a card, which is its buy button.
const engine::Vec2 kCardPointer(150, 200);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(value);
}

}  // namespace

std::string MenuBuySheild::pictureOf(int index) {
    return QuorvelLib::string_format(kPicture, index == 0 ? 1 : index + 2);
}

bool MenuBuySheild::onInit() {
    loadCSB(kLayout);
    auto* list = seek<engine::ui::ScrollView>(getRootNode(), "sheildList");
    const auto& offers = data()->getGlobalVals().ShieldDef;
    // The loop condition tests the list too, so a layout without it gives an open shop with no
    // cards.
    for (size_t i = 0; list && i < offers.size(); ++i) {
        const clubsim::structs::ShieldItem& offer = offers[i];
        engine::Node* card = engine::LayoutLoader::createNode(kCardLayout);
        // The cards share one layout file, so a failed load ends the loop instead of being
        // repeated for the remaining offers.
        if (!card) break;
        setText(card, "sheildName", offer.Brief);
        setText(card, "price", QuorvelLib::i2string(offer.HardCost));
        if (auto* picture = seek<engine::Sprite>(card, "sheildImage")) picture->setTexture(pictureOf(int(i)));
        if (auto* buy = seek<engine::ui::Button>(card, "btnBuy")) {
            buy->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { onBuy(sender, type); });
            registersimplebutton("", buy, kCardPointer);
            buy->setTag(offer.HardCost);
        }
        card->setTag(offer.ShieldId);
        // Cards stand side by side from the left edge, at x = 0, 410, 820 and so on.
        card->setPosition(engine::Vec2(cardWidth * float(i), 0));
        list->addChild(card);
    }
    initex(this);
    // Up to three cards keep the scroll area of the layout; four offers widen it to 4 * 410 =
    // 1640, so the last card can be reached.
    if (list && int(offers.size()) > cardsWithoutScroll) {
        list->setInnerContainerSize(engine::Size(cardWidth * float(offers.size()), listHeight));
    }
    return true;
}

void MenuBuySheild::onBuy(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!shops::clicked(type) || pending) return;
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    // The shield id sits on the parent card, so a button without a parent cannot name a shield.
    if (!button || !button->getParent()) return;
    shieldPrice = button->getTag();
    if (!checkIsDiamondEnough(shieldPrice, true)) return;
    clubsim::transport::buyShield::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_ShieldId(int8_t(button->getParent()->getTag()));
    sendBinaryRequestone(kBuyShieldCode, &request, nullptr);
    showWebHint();
    pending = true;
}

void MenuBuySheild::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (requestCode(response) != kBuyShieldCode) return;
    // Cleared before the success test, so a failed request also allows another press.
    pending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::buyShield::Response answer;
    if (!takeAnswer(response, answer)) return;
    auto& user = data()->getUserbase();
    user.__set_ShieldTime(answer.ShieldTime);
    user.__set_HardMoney(balanceAfter(user.HardMoney, shieldPrice));
    QuorvelLib::Director::popScene();
}

}  // namespace tq
