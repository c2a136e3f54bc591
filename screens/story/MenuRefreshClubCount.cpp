// The extra-challenge popup (MenuRefreshClubCount.h). Layout "res/uis/ccbRefreshClubCount.csb".
#include "screens/story/MenuRefreshClubCount.h"

#include <cstdint>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "refreshClubCount_types.h"
#include "screens/story/StoryRules.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

// Sells one more round of challenges for the current stage at a price that depends on how many
// were bought today. onEnterExt works out price, affordability and remaining purchases and stores
// the last two for onOK. onOK either opens the diamond shop, shows a notice or sends the request,
// with pending blocking a second one. The answer handler then updates the local balance and
// counters and closes the popup.
const engine::Vec2 kFocusOrigin(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

bool MenuRefreshClubCount::onInit() {
    loadCSB(kLayout);
    initbutton();
    return true;
}

void MenuRefreshClubCount::initbutton() {
    engine::Node* root = getRootNode();
    auto* back = seek<engine::ui::Button>(root, "btnBack");
    auto* ok = seek<engine::ui::Button>(root, "btnOK");
    if (back) {
        back->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { QuorvelLib::Scene::onBack(sender, type); });
    }
    story::onTouch(ok, this, &MenuRefreshClubCount::onOK);
    story::onTouch(seek<engine::ui::Button>(root, "onVIP"), this, &MenuRefreshClubCount::onVIP);
    registersimplebutton("btnBack", back, kFocusOrigin);
    registersimplebutton("btnOK", ok, kFocusOrigin);
    initex(this);
}

// The number of purchases made today is the index of the next price. With prices 10, 20 and 50 and
// one purchase made, the next costs 20; after three there is no entry, so it returns false and
// leaves price unchanged. Callers must check the result before using price.
bool MenuRefreshClubCount::priceOfNext(int& price) {
    const int bought = int8_t(data()->getClubBase().DailyRefreshCount);
    const auto& prices = data()->getGlobalVals().RefreshClubCost;
    if (bought < 0 || size_t(bought) >= prices.size()) {
        engine::log("extra challenges: no price for purchase %d (%zu prices)", bought, prices.size());
        return false;
    }
    price = prices[size_t(bought)];
    return true;
}

void MenuRefreshClubCount::onEnterExt() {
    GlobalData* store = data();
    int price = 0;
    const bool priced = priceOfNext(price);
    // Without a price there is nothing to buy: the popup says so rather than sending the shop.
    enough = !priced || store->getUserbase().HardMoney >= price;
    showHardMoneyNew(false, false);
    engine::Node* root = getRootNode();
    // Text 406 or 407 carries the price, chosen by whether the diamonds suffice; 408 has no price
    // to show and is the same text onOK uses when it refuses.
    if (priced) {
        story::setLabel(root, "msg", textWith(enough ? 406 : 407, price));
    } else {
        story::setLabel(root, "msg", QuorvelLib::TextManager::sharedTextManager()->getText(408));
    }
    const int vip = int8_t(store->getUserbase().VIP);
    if (auto* picture = seek<engine::Sprite>(root, "vipImage")) {
        store->loadspritebyname(picture, QuorvelLib::string_format("vipdouble_%d", vip));
    }
    // An allowance of 3 with 3 purchases made gives 0, which is shown in red and makes onOK
    // refuse; 1 or more is shown in blue.
    purchasesLeft = story::refreshAllowance() - int8_t(store->getClubBase().DailyRefreshCount);
    if (auto* left = seek<engine::ui::Text>(root, "remainTime")) {
        left->setString(QuorvelLib::i2string(purchasesLeft));
        left->setTextColor(purchasesLeft < 1 ? engine::Color4B(255, 0, 0, 255)
                                             : engine::Color4B(0, 0, 255, 255));
    }
}

void MenuRefreshClubCount::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuRefreshClubCount::onOK(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    // Tested before anything else, so a second tap while a request is under way neither pays again
    // nor opens the shop.
    if (pending) return;
    if (!enough) {
        ScreenCreators::shared().push(ScreenType::MenuShopDiamond);
        return;
    }
    int price = 0;
    // The price is looked up again because enough is also true when no price was found, so that
    // case has to be stopped here. The amount itself is not sent; the call only confirms that
    // there is one.
    if (purchasesLeft < 1 || !priceOfNext(price)) {
        showAutoReleseMsgBox(QuorvelLib::TextManager::sharedTextManager()->getText(408), RiseUpMsgType_Text);
        return;
    }
    clubsim::structs::clubInfo* stage = story::currentStage();
    // Without a current stage there is no ClubId to send. Leaving before pending is set keeps OK
    // usable.
    if (!stage) return;
    GlobalData* store = data();
    clubsim::transport::refreshClubCount::Request request;
    request.__set_ClientInfo(store->makeClientInfo());
    request.__set_UserId(request.ClientInfo.UserId);
    request.__set_ClubId(stage->Id);
    request.__set_Mode(store->getCurGameMode());
    sendBinaryRequestone(kRefreshCode, &request, nullptr);
    // Diamonds are spent: the panel stays up until the answer, and OK waits for it.
    showWebHint();
    pending = true;
}

void MenuRefreshClubCount::onVIP(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    ScreenCreators::shared().push(ScreenType::MenuVIP);
}

void MenuRefreshClubCount::onHttpRequestCompleted(engine::HttpClient* client,
                                                  engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (requestCode(response) != kRefreshCode) return;
    // Cleared before the success check, so a failed request does not leave OK blocked for good.
    pending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::refreshClubCount::Response answer;
    // When the answer is not accepted, diamonds and counters stay untouched and the popup remains
    // open.
    if (!takeAnswer(response, answer)) return;
    GlobalData* store = data();
    int price = 0;
    // Must run before DailyRefreshCount is raised below, since that count selects the price. With
    // prices 10 and 20 and no purchase yet, this charges 10; after the increment it would charge
    // 20.
    if (priceOfNext(price)) {
        auto& user = store->getUserbase();
        user.__set_HardMoney(balanceAfter(user.HardMoney, price));
    }
    auto& base = store->getClubBase();
    // The purchase gives back the day's challenges by setting the used count to 0, while the
    // purchase count goes up by one and so moves the next price along the list.
    base.__set_DailyCount(0);
    base.__set_DailyRefreshCount(int8_t(int8_t(base.DailyRefreshCount) + 1));
    QuorvelLib::Director::popScene();
}

}  // namespace tq
