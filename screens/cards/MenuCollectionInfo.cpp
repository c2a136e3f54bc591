// The large view of a collection card (MenuCollectionInfo.h). Layout "res/uis/ccbPlayerCard.csb".
#include "screens/cards/MenuCollectionInfo.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/PlayerCardView.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

// Shows the player stored by setMyPlayer and closes on its single visible button. onInit does all
// the filling once, so a player set later would not reach the labels.
constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);

}  // namespace

bool MenuCollectionInfo::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    fillPlayerCard(*this, player);
    engine::Node* root = getRootNode();
    // The picture holder is optional, and without it the property sprite is skipped. A Property of
    // 3 selects "property3_big"; the cast to int matches the %d.
    if (auto* picture = seek<engine::Node>(root, "touxiang", Seek::Optional)) {
        if (auto* property = seek<engine::Sprite>(picture, "property"))
            loadsprite(property, QuorvelLib::string_format("property%d_big", int(player.Property)));
    }

    // The cancel button is hidden and not registered for the keys, so the remote cannot land on
    // it.
    if (auto* cancel = seek<engine::ui::Button>(root, "btn_quxiao")) cancel->setVisible(false);
    if (auto* ok = seek<engine::ui::Button>(root, "btn_ok")) {
        ok->setPositionX(kOkX);
        ok->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onclose(sender, type); });
        registersimplebutton("", ok, kPointerOffset);
    }
    // Comes after the registration so that the button is already among the entries.
    KeyMgr::initex(this);
    return true;
}

void MenuCollectionInfo::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

// Acts when the touch ends, so one tap pops one screen.
void MenuCollectionInfo::onclose(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    QuorvelLib::Director::popScene();
}

}  // namespace tq
