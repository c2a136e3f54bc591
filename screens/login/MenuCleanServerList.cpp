/*
 * Fills the grid from the state store's server list and moves one mark between the items. An
 * item's tag is its server id, so a touched button leads through its parent to the id that
 * selectServer takes. The store's current id is also the only record of which item is marked, so
 * it must still be the old one when the mark is cleared.
 */
#include "screens/login/MenuCleanServerList.h"

#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

const engine::Vec2 kPointerOffset(100, 0);

void setShown(engine::Node* item, const char* name, bool shown) {
    if (auto* node = seek<engine::Node>(item, name)) node->setVisible(shown);
}

}  // namespace

bool MenuCleanServerList::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    engine::Node* grid = seek<engine::Node>(getRootNode(), "grdServers");
    GlobalData* data = GlobalData::sharedGlobalData();
    int index = 0;
    for (const auto& entry : data->getId2ServerList()) {
        if (!grid) break;
        engine::Node* item = engine::LayoutLoader::createNode(kItemLayout);
        if (!item) continue;
        if (auto* name = seek<engine::ui::Text>(item, "name")) name->setString(entry.second.Name);
        // Starts hidden; the selectServer call at the end of onInit marks the current one.
        setShown(item, "selected", false);
        item->setTag(entry.second.Id);
        // Item 0 stands at x = 0 and item 2 at 290 * 2 = 580.
        item->setPosition(engine::Vec2(kItemStep * static_cast<float>(index), kItemY));
        if (auto* touch = seek<engine::ui::Button>(item, "onSelect")) {
            touch->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSelect(sender, type); });
            registersimplebutton("", touch, kPointerOffset);
        }
        grid->addChild(item);
        // Counts only items that were built, so a layout that did not load leaves no gap.
        ++index;
    }
    initex(this);
    selectServer(data->getCrtSelectServer());
    return true;
}

void MenuCleanServerList::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

// Choosing the current server again clears and then sets the same mark, which is how onInit shows
// the stored choice.
void MenuCleanServerList::selectServer(int serverId) {
    GlobalData* data = GlobalData::sharedGlobalData();
    engine::Node* grid = seek<engine::Node>(getRootNode(), "grdServers");
    const int current = data->getCrtSelectServer();
    if (grid && current >= 0) {
        if (engine::Node* item = grid->getChildByTag(current)) {
            setShown(item, "bgSelect", false);
            setShown(item, "bgNormal", true);
            setShown(item, "selected", false);
        }
    }
    // Stored even when the grid has no item for the id; then nothing is marked.
    data->setCrtSelectServer(serverId);
    if (engine::Node* item = grid ? grid->getChildByTag(serverId) : nullptr) {
        setShown(item, "bgSelect", true);
        setShown(item, "selected", true);
        setShown(item, "bgNormal", false);
    }
}

void MenuCleanServerList::onSelect(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* touch = dynamic_cast<engine::Node*>(sender);
    if (engine::Node* item = touch ? touch->getParent() : nullptr) selectServer(item->getTag());
}

}  // namespace tq
