#include "screens/login/Menuyongzhiyin.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "platform/engine/ui/Button.h"
#include "screens/login/MenuLoginMain.h"
#include "screens/login/Menuyonghuxieyi.h"
#include "ui/ScreenLookup.h"

namespace tq {

Menuyongzhiyin::~Menuyongzhiyin() {
    keys.shutdown();
}

bool Menuyongzhiyin::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    struct Entry {
        const char* name;
        void (Menuyongzhiyin::*handler)(engine::Ref*, engine::ui::TouchEventType);
    };
    const Entry entries[] = {
        {"btnYongHu", &Menuyongzhiyin::onyonghuxieyi},
        {"btnYinSi", &Menuyongzhiyin::onyinsixieyi},
        {"btnTongyi", &Menuyongzhiyin::ontongyi},
        {"btnBuTongyi", &Menuyongzhiyin::onjujue},
    };
    const engine::Vec2 offset(100, 0);
    for (const Entry& entry : entries) {
        auto* button = seek<engine::ui::Button>(getRootNode(), entry.name);
        if (!button) continue;
        onTouch(button, this, entry.handler);
        if (entry.handler == &Menuyongzhiyin::ontongyi || entry.handler == &Menuyongzhiyin::onjujue)
            enableoutline(button);
        keys.registersimplebutton("", button, offset);
    }
    keys.initex(this, offset);
    return true;
}

void Menuyongzhiyin::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void Menuyongzhiyin::openPage(bool agreement) {
    auto* page = QuorvelLib::makeScreen<Menuyonghuxieyi>();
    if (!page) return;
    page->setyonghuxieyi(agreement);
    QuorvelLib::Director::pushScene(page);
}

void Menuyongzhiyin::onyonghuxieyi(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    openPage(true);
}

void Menuyongzhiyin::onyinsixieyi(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    openPage(false);
}

void Menuyongzhiyin::ontongyi(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    if (auto* title = dynamic_cast<MenuLoginMain*>(getParentScene())) title->setselect();
    QuorvelLib::Director::popScene();
}

void Menuyongzhiyin::onjujue(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    if (auto* title = dynamic_cast<MenuLoginMain*>(getParentScene())) title->setnormal();
    QuorvelLib::Director::popScene();
}

}  // namespace tq
