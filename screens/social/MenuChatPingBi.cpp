// The chat's privacy panel (MenuChatPingBi.h). Layout "res/uis/ccbChat_PingBi.csb".
#include "screens/social/MenuChatPingBi.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/ui/Button.h"
#include "screens/social/MenuHeiMingDan.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kFocusOrigin(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

bool MenuChatPingBi::onInit() {
    // The layout has to be loaded before anything is sought in it. A failed load returns false
    // here, so no listener is attached and no button is registered for focus.
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    return true;
}

void MenuChatPingBi::initbutton() {
    engine::Node* root = getRootNode();
    auto* toggle = seek<engine::ui::Button>(root, "Button_SiLiao");
    auto* blacklist = seek<engine::ui::Button>(root, "Button_PingBi");
    if (toggle)
        toggle->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onJinZhiSiLiao(sender, type); });
    if (blacklist) {
        enableoutline(blacklist);
        blacklist->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onHeiMingDan(sender, type); });
    }
    registersimplebutton("Button_SiLiao", toggle, kFocusOrigin);
    registersimplebutton("Button_PingBi", blacklist, kFocusOrigin);
    // Both buttons are registered before the focus is started, and the mark is then drawn from the
    // saved setting.
    initex(this);
    showMark();
}

void MenuChatPingBi::showMark() {
    if (auto* mark = seek<engine::Node>(getRootNode(), "JinZhi"))
        mark->setVisible(data()->getConfig().CurrentUpdatePackId >= 1);
}

void MenuChatPingBi::onJinZhiSiLiao(engine::Ref*, TouchEventType type) {
    // The listener is called for several touch phases. Acting on Ended alone makes one press flip
    // the setting once.
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto& config = data()->getConfig();
    // Any value below 1 becomes 1 and any other becomes 0, so 0 gives 1, while 1 or 2 gives 0.
    // This splits the values where showMark does with its >= 1, so each press changes the mark.
    config.__set_CurrentUpdatePackId(config.CurrentUpdatePackId < 1 ? 1 : 0);
    showMark();
    // A failed save is logged by the store; the setting then holds for this run only.
    data()->saveConfig();
}

void MenuChatPingBi::onHeiMingDan(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    QuorvelLib::pushScreen<MenuHeiMingDan>();
}

}  // namespace tq
