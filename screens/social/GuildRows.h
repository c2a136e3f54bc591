#pragma once
// What the guild hub (MenuUnion) and the guild home (MenuUnionMembers) share: their named
// buttons wired in one loop, and the rows of their lists (guilds, members). The rows stand top
// down from the list's top while they fit and from the inner container's top once it scrolls,
// one row height apart; each row's detail button lets touches through to the list (a finger on a
// row scrolls it), answers a press and is registered for the remote under the row's key; the
// row carries its tag and joins the list.
#include <cstddef>
#include <string>
#include <utility>

#include "platform/engine/Geometry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Widget.h"
#include "ui/ScreenLookup.h"

namespace engine {
class Node;
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

class CBaseKeyState;

namespace tq {

class GlobalData;
struct JiLvinfo;

namespace guildrows {

// Where the focus pointer stands beside a control of the guild screens.
const engine::Vec2 kRowPointer(100, 0);

GlobalData* data();
// The wording of a text id.
std::string text(int id);
// The active club's user id.
int userId();
// A touch that ended, with the click sound; false for the other phases.
bool clicked(engine::ui::TouchEventType type);

// The y of row i of n in a list whose view fits fits rows (listHeight / rowHeight, rounded
// down): from the view's top while they fit, else from the inner container's top.
float rowY(int i, int n, float rowHeight, float listHeight);
// The inner container's height for n such rows; 0 while they fit (the view's own height).
float innerHeight(int n, float rowHeight, float listHeight);

// The layout's named buttons, each answering with the screen's handler and registered in the
// focus state in the order given; a name the layout lacks is skipped (and logged).
template <class Screen, class Focus, size_t N>
void wireButtons(Screen& screen, engine::Node* root, Focus& focus,
                 const std::pair<const char*, void (Screen::*)(engine::Ref*, engine::ui::TouchEventType)> (&buttons)[N]) {
    for (const auto& [name, handler] : buttons) {
        auto* button = seek<engine::ui::Button>(root, name);
        if (!button) continue;
        const auto bound = handler;
        button->addTouchEventListener(
            [&screen, bound](engine::Ref* sender, engine::ui::TouchEventType type) { (screen.*bound)(sender, type); });
        focus.registersimplebutton(name, button, kRowPointer);
    }
}

// Wires the row's detail button of that name (see above); null when the row lacks it.
engine::ui::Button* wireDetail(engine::Node* row, const char* name, CBaseKeyState& focus, const std::string& key,
                               engine::ui::Widget::TouchEventCallback onPress);
// The row takes the tag and the pending row's place and joins the list.
void placeRow(engine::ui::ScrollView* list, engine::Node* row, const JiLvinfo& at, int tag);

}  // namespace guildrows
}  // namespace tq
