/*
 * Keeps the name of the focused button and makes the pointer, the map's scroll position and the
 * highlights agree with it. Moves are carried out by key_config, after which followed copies the
 * current button's name into focusedName. On each frame updata works from that name: has_center
 * tells whether it is a map button, which decides between scrolling the map to the pointer and
 * holding it still. The scroll fraction outlives the frame, so the map can be held where the last
 * map button left it.
 */
#include "screens/hub/keyControl_gezi_MenuMain.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/hub/MenuMain.h"

namespace tq {

int keyControl_gezi_MenuMain::initex(KeyMgr* manager, const engine::Vec2& origin) {
    key_config::initex(manager, origin);
    // The qualified call skips this class's override, so the name is set by hand on the next line
    // and holds even if the button could not take the focus.
    key_config::setkeybyname(kStartButton);
    focusedName = kStartButton;
    mapScrollPercent = 0.0f;
    // has_center answers false for any name until this copy is made. Assigning replaces the old
    // list, so a second initex does not double it.
    mapButtons.assign(std::begin(MenuMain::kMapButtons), std::end(MenuMain::kMapButtons));
    return 1;
}

int keyControl_gezi_MenuMain::followed(int handled) {
    // The base class move has already run as this call's argument, so the current button is the
    // new one. With no current button the last name stays.
    if (getCurButton()) focusedName = getCurName();
    return handled;
}

int keyControl_gezi_MenuMain::left() {
    return followed(key_config::left());
}

int keyControl_gezi_MenuMain::right() {
    return followed(key_config::right());
}

int keyControl_gezi_MenuMain::up() {
    return followed(key_config::up());
}

int keyControl_gezi_MenuMain::down() {
    return followed(key_config::down());
}

void keyControl_gezi_MenuMain::setkeybyname(const std::string& name) {
    key_config::setkeybyname(name);
    followed(0);
}

bool keyControl_gezi_MenuMain::has_center(const std::string& name) const {
    return std::find(mapButtons.begin(), mapButtons.end(), name) != mapButtons.end();
}

int keyControl_gezi_MenuMain::updata(float dt) {
    engine::Node* pointer = keyMgr ? keyMgr->getPointer() : nullptr;
    if (pointer) {
        if (has_center(focusedName)) {
            pointer->setVisible(true);
            const buttonInfo* focus = getCurButton();
            // The pointer must be placed before the scroll, which is worked out from the pointer's
            // position.
            if (focus && focus->node->isVisible()) placePointerOn(*focus);
            scrollMapToPointer();
        } else {
            pointer->setVisible(focusedName == kChatButton);
            if (engine::ui::ScrollView* map = hub ? hub->getMapView() : nullptr) {
                // Applied again each frame to hold the map; a stored fraction of -0.25 becomes 25
                // percent.
                map->jumpToPercentHorizontal(mapScrollPercent * -100.0f);
            }
        }
    }
    showHighlights();
    key_config::updata(dt);
    return 0;
}

void keyControl_gezi_MenuMain::scrollMapToPointer() {
    engine::ui::ScrollView* map = hub ? hub->getMapView() : nullptr;
    engine::Node* pointer = keyMgr ? keyMgr->getPointer() : nullptr;
    if (!map || !pointer) return;
    const engine::Node* inner = map->getInnerContainer();
    const float range = inner->getContentSize().width - map->getContentSize().width;
    // Also keeps the division below away from a zero or negative range.
    if (range <= 0.0f) {
        // Nothing to scroll: the map stays at its left end.
        if (!loggedFixedMap) engine::log("main menu map: no room to scroll, kept at 0%%");
        loggedFixedMap = true;
        mapScrollPercent = 0.0f;
    } else {
        // Adding the container's x takes out the scroll already applied, so the result settles
        // instead of drifting. With a range of 1000, the pointer at 982 and the container at -100,
        // the fraction is (682 - 982 - 100) / 1000 = -0.4, a jump to 40 percent. A pointer near
        // the left end gives a positive value, which is clamped to 0.
        const float fraction = (kMiddleX - pointer->getPositionX() + inner->getPositionX()) / range;
        mapScrollPercent = std::clamp(fraction, -1.0f, 0.0f);
    }
    map->jumpToPercentHorizontal(mapScrollPercent * -100.0f);
}

void keyControl_gezi_MenuMain::showHighlights() {
    const bool onMap = has_center(focusedName);
    const buttonInfo* raised = nullptr;
    // First every animation off and every parent down, then the focused one up, so that a
    // parent shared by several buttons ends raised when it holds the focused one.
    for (const auto& entry : buttons) {
        engine::Node* highlight = entry.second.node->getChildByTag(kHighlightTag);
        if (!highlight) continue;
        // With the focus on the map nothing is raised, so the loop turns all highlights off. If
        // two entries share the name, the first one found wins.
        if (!onMap && entry.second.name == focusedName && !raised) {
            raised = &entry.second;
            continue;
        }
        if (highlight->isVisible()) highlight->setVisible(false);
        engine::Node* parent = entry.second.node->getParent();
        if (parent && parent->getLocalZOrder() != 0) parent->setLocalZOrder(0);
    }
    if (!raised) return;
    // Needs no null test, since an entry is chosen above only when it has this child.
    engine::Node* highlight = raised->node->getChildByTag(kHighlightTag);
    if (!highlight->isVisible()) highlight->setVisible(true);
    engine::Node* parent = raised->node->getParent();
    if (parent && parent->getLocalZOrder() != kRaisedZOrder) parent->setLocalZOrder(kRaisedZOrder);
}

}  // namespace tq
