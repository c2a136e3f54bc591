/*
 * Plays the intro animation and moves on to the nickname screen. The end of the animation and the
 * skip button both lead to onEnd, which lets only the first successful switch through.
 */
#include "screens/login/MenuGameIntro.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"

namespace tq {

bool MenuGameIntro::onInit() {
    if (engine::Timeline* timeline = loadCSB(kLayout, true, false, "animation")) {
        timeline->setAnimationEndCallFunc("animation", [this] { onEnd(); });
    }
    // Checked after the callback is set, since loadCSB may give no timeline; the skip button is
    // then the way on.
    if (layoutFailed()) return false;
    if (NotificationScene* overlay = NotificationScene::shared()) overlay->hideWebLoading();
    initbutton();
    return true;
}

void MenuGameIntro::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuGameIntro::initbutton() {
    if (auto* skip = seek<engine::ui::Button>(getRootNode(), "btnSkip")) {
        skip->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSkip(sender, type); });
        registersimplebutton("btnSkip", skip, engine::Vec2(100, 0));
    }
    initex(this);
}

void MenuGameIntro::onSkip(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    onEnd();
}

void MenuGameIntro::onEnd() {
    // The animation's end and a skip may both come before the switch: one nickname screen.
    if (ended) return;
    QuorvelLib::Scene* name =
        ScreenCreators::shared().make(ScreenType::MenuChangeNickName, [](QuorvelLib::Scene* s) {
            // Forced mode is set while the screen is being made; a screen that is not a
            // NickNameEntry is left unchanged.
            if (auto* entry = dynamic_cast<NickNameEntry*>(s)) entry->setForceSet(true);
        });
    if (!name) return;
    QuorvelLib::Director::replaceScene(name);
    // Set only if the new screen really became the current one. After a failed switch it stays
    // false, so another skip can try again.
    ended = QuorvelLib::Director::getCurrentScene() == name;
}

}  // namespace tq
