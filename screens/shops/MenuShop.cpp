/*
 * Opens a shop or the gift-code screen when its button is released. onInit ties three buttons to
 * the shared handler onShopType, which tells them apart by the tag the layout gives them, while
 * the gift-code button has a handler of its own. A further shop therefore needs a button name in
 * onInit, a tag in the layout and a case in the switch.
 */
#include "screens/shops/MenuShop.h"

#include "framework/SoundUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kShopPointer(200, 200);
const engine::Vec2 kPointer(100, 0);

}  // namespace

bool MenuShop::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    showHardMoneyNew(false, false);
    engine::Node* root = getRootNode();
    for (const char* name : {"goumaigunshi", "qiuxingkabao", "daojushangdian"}) {
        auto* button = seek<engine::ui::Button>(root, name);
        // A button the layout lacks is skipped, and the other doors still work.
        if (!button) continue;
        button->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onShopType(sender, type); });
        focusState.registersimplebutton("", button, kShopPointer);
    }
    auto* giftCode = seek<engine::ui::Button>(root, "btnCDKey");
    if (giftCode) {
        giftCode->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onCDkey(sender, type); });
    }
    focusState.registersimplebutton("", giftCode, kPointer);
    focusState.initex(this, kPointer);
    return true;
}

void MenuShop::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuShop::onShopType(engine::Ref* sender, TouchEventType type) {
    // A touch reports several phases; acting on the release alone pushes one screen per press.
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gets -1, which matches no shop and ends in the log line, as does
    // an unused tag such as 2.
    const int tag = button ? button->getTag() : -1;
    switch (tag) {
        case kDiamondShop:
            ScreenCreators::shared().push(ScreenType::MenuShopDiamond);
            break;
        case kPackShop:
            ScreenCreators::shared().push(ScreenType::MenuShopPlayerPack);
            break;
        case kItemShop:
            ScreenCreators::shared().push(ScreenType::MenuShopCommodity);
            break;
        default:
            engine::log("shop hub: no shop behind tag %d", tag);
            break;
    }
}

void MenuShop::onCDkey(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    ScreenCreators::shared().push(ScreenType::MenuCDkey);
}

}  // namespace tq
