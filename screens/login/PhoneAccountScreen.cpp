#include "screens/login/PhoneAccountScreen.h"

#include "framework/SoundUtils.h"
#include "platform/engine/ui/Button.h"
#include "screens/login/PhoneAccountFields.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

const engine::Vec2 kPointerOffset(100, 0);

}  // namespace

bool PhoneAccountScreen::setUpFields(bool passwordSecond) {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    field = None;
    using Handler = void (PhoneAccountScreen::*)(engine::Ref*, engine::ui::TouchEventType);
    struct Entry {
        const char* name;
        Handler handler;
    };
    const Entry account{"btnzhanghao", &PhoneAccountScreen::onzhanghao};
    const Entry secret{"btnmima", &PhoneAccountScreen::onmima};
    const Entry confirm{"btnqueding", &PhoneAccountScreen::queding};
    const Entry order[] = {account, passwordSecond ? secret : confirm, passwordSecond ? confirm : secret};
    for (const Entry& entry : order) {
        auto* button = seek<engine::ui::Button>(getRootNode(), entry.name);
        if (button) {
            const Handler handler = entry.handler;
            button->addTouchEventListener([this, handler](engine::Ref* sender, engine::ui::TouchEventType type) {
                (this->*handler)(sender, type);
            });
        }
        registersimplebutton(entry.name, button, kPointerOffset);
    }
    initex(this);
    return true;
}

void PhoneAccountScreen::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void PhoneAccountScreen::onzhanghao(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    field = Account;
    MenuZidingyi::pushFor(PhoneAccountFields::kEnterAccount, false);
}

void PhoneAccountScreen::onmima(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    field = Password;
    MenuZidingyi::pushFor(PhoneAccountFields::kEnterPassword, true);
}

void PhoneAccountScreen::onEnterExt() {
    if (!PhoneAccountFields::takeEntry(getRootNode(), field == Account, field == Password, password)) return;
    field = None;
}

}  // namespace tq
