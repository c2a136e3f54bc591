/*
 * Counts a wait down on screen and pops itself when it runs out; the opener calls startTimer
 * before pushing it, since the countdown starts at zero and would end in the first update.
 */
#include "screens/login/MenuLoginBlock.h"

#include <cmath>

#include "framework/Director.h"
#include "framework/StringUtils.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"

namespace tq {

bool MenuLoginBlock::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    return true;
}

void MenuLoginBlock::startTimer(float seconds) {
    countdown = std::fabs(seconds);
}

void MenuLoginBlock::onBack(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}

void MenuLoginBlock::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    if (closed) return;
    if (auto* time = seek<engine::ui::Text>(getRootNode(), "time")) {
        // The cast drops the fraction, so 2.9 seconds left reads "2s".
        time->setString(QuorvelLib::string_format("%ds", static_cast<int>(countdown)));
    }
    countdown -= dt;
    if (countdown <= 0) {
        closed = true;
        QuorvelLib::Director::popScene();
    }
}

}  // namespace tq
