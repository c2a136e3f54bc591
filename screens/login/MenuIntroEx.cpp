/*
 * Shows the logo picture, counts its second down in the per-frame update and then makes the
 * start-up scene the only one on the director's stack.
 */
#include "screens/login/MenuIntroEx.h"

#include "framework/Director.h"
#include "platform/engine/Sprite.h"
#include "screens/login/MenuIntro.h"

namespace tq {

bool MenuIntroEx::onInit() {
    if (engine::Sprite* logo = engine::Sprite::create(kLogo)) {
        logo->setName("logo");
        logo->setPosition(engine::Vec2(682, 384));
        addChild(logo);
    }
    return true;
}

void MenuIntroEx::onUpdate(float dt) {
    countdown -= dt;
    // The flag keeps later frames from building a second start-up scene while the accepted one
    // waits for its turn.
    if (countdown >= 0 || leaving) return;
    if (MenuIntro* intro = MenuIntro::create()) {
        QuorvelLib::Director::popAllAndRunWithScene(intro);
        // A change the director refused is asked for again next frame.
        leaving = QuorvelLib::Director::getCurrentScene() == intro;
    }
}

}  // namespace tq
