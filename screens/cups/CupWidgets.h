#pragma once
// What the championship screens share besides their base: the click sound, binding a button's
// touch-ended to a member handler, writing a label of any text kind, and the creation idiom for
// the cup screens that open one another inside this folder.
#include <string>

#include "championship_types.h"
#include "framework/SoundUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"

namespace tq::cups {

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
// The remote's pointer offset of most controls.
inline engine::Vec2 focusOffset() {
    return engine::Vec2(100, 0);
}

// Runs the handler on touch-ended only, after the click sound.
template <class T>
void onTouch(engine::ui::Button* button, T* screen, void (T::*handler)(engine::Ref*)) {
    if (!button) return;
    button->addTouchEventListener([screen, handler](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::Ended) return;
        QuorvelLib::SoundUtils::playSfx(kClickSound);
        (screen->*handler)(sender);
    });
}

// The tag of a sender node, -1 for none.
int tagOf(engine::Ref* sender);
// Sets the text of a text label, bitmap-font label or button title of that name under the root;
// logs a missing name.
void setLabel(engine::Node* root, const std::string& name, const std::string& text);
void setVisible(engine::Node* root, const std::string& name, bool visible);
// The cup's card of a sign-up screen: "cupName" (text 48 with the season and the name), the rules
// "guize" wrapped to the width inside their scroll view "mmRule", the rewards "r0" to "r2".
void showCupCard(engine::Node* root, const clubsim::structs::Championship& championship, float ruleWidth);

}  // namespace tq::cups
