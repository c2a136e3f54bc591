#include "screens/shops/MenuStorageExpansion.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "increaseBag_types.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/ShopRules.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

using lookup::setLabel;

}  // namespace

bool MenuStorageExpansion::onInit() {
    loadCSB(kLayout);
    setUIContent();
    initbutton();
    return true;
}

void MenuStorageExpansion::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

int MenuStorageExpansion::getIncBagSizePrice() const {
    const auto& prices = data()->getGlobalVals().BagIncreaseDef;
    if (prices.empty()) {
        engine::log("bag slots: the price list is empty, nothing can be bought");
        return -1;
    }
    const int bought = std::max<int>(0, data()->getUserbase().BuyBagCount);
    return prices[std::min(size_t(bought), prices.size() - 1)];
}

void MenuStorageExpansion::setUIContent() {
    const auto& user = data()->getUserbase();
    engine::Node* root = getRootNode();
    setLabel(root, "capacity", QuorvelLib::i2string(user.BagSize));
    setLabel(root, "diamond", QuorvelLib::i2string(user.HardMoney));
    const int price = getIncBagSizePrice();
    setLabel(root, "msg_costdiamond",
             price < 0 ? std::string("-") : fillText(QuorvelLib::fixedText("你只需要花费%d个钻石,"), price));
    setLabel(root, "msg_get",
             fillText(QuorvelLib::fixedText("就可以增加%d个仓库位置，立即扩容吗？"),
                      data()->getGlobalVals().BagSizeStep));
}

void MenuStorageExpansion::initbutton() {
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
            [this](engine::Ref* sender, TouchEventType type) { onBack(sender, type); });
    }
    registersimplebutton("", back, kPointer);
    registersimplebutton("", ok, kPointer);
    initex(this);
    right();
}

void MenuStorageExpansion::onOK(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type) || pending) return;
    const int price = getIncBagSizePrice();
    if (price < 0 || !checkIsDiamondEnough(price, true)) return;
    clubsim::transport::increaseBag::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kIncreaseBagCode, &request, nullptr);
    // Diamonds are spent: the panel stays up until the answer, and OK waits for it.
    showWebHint();
    pending = true;
}

void MenuStorageExpansion::onHttpRequestCompleted(engine::HttpClient* client,
                                                  engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (requestCode(response) != kIncreaseBagCode) return;
    pending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::increaseBag::Response answer;
    if (!takeAnswer(response, answer)) return;
    auto& user = data()->getUserbase();
    const int price = getIncBagSizePrice();
    user.__set_BagSize(int16_t(user.BagSize + data()->getGlobalVals().BagSizeStep));
    if (price > 0) user.__set_HardMoney(balanceAfter(user.HardMoney, price));
    user.__set_BuyBagCount(int16_t(user.BuyBagCount + 1));
    setUIContent();
    showAutoReleseMsgBox(textWith(442, user.BagSize), RiseUpMsgType_Text);
}

void MenuStorageExpansion::onBack(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    if (auto* below = dynamic_cast<MenuCommon*>(getParentScene())) below->showBagCapacityNew();
    QuorvelLib::Director::popScene();
}

}  // namespace tq
