#pragma once
// The one way screens find their widgets by name: typed, searched depth first under a root
// (the screen's layout root as a rule), and loud when a name is missing. A missing name, or a
// node of another kind than asked, logs "missing node,,<name> (<kind asked>)" once per lookup
// and gives null, so a screen whose layout lacks a node goes on without it instead of
// crashing. Optional lookups (names a layout may or may not have) log nothing.
//
//   auto* title = tq::seek<engine::ui::Text>(getRootNode(), "title");
//   if (title) title->setString(text);
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetSearch.h"

namespace tq {

enum class Seek { Required, Optional };

template <class T>
T* seek(engine::Node* root, const std::string& name, Seek mode = Seek::Required) {
    if (!root) {
        if (mode == Seek::Required) engine::log("missing node,,%s (no layout)", name.c_str());
        return nullptr;
    }
    engine::Node* node = engine::ui::findNodeByName(
        root, name, mode == Seek::Required ? engine::ui::Lookup::Required : engine::ui::Lookup::Optional);
    T* typed = dynamic_cast<T*>(node);
    if (!typed && mode == Seek::Required) {
        engine::log(node ? "missing node,,%s (found, of another kind)" : "missing node,,%s", name.c_str());
    }
    return typed;
}

// The two writes screens make most by name, for the files that take them in
// (`using lookup::setLabel;`): a text's string, a node's visibility; nothing (but the lookup's
// log line) where the layout lacks the node.
namespace lookup {
inline void setLabel(engine::Node* root, const std::string& name, const std::string& value) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(value);
}
inline void setShown(engine::Node* root, const std::string& name, bool shown) {
    if (auto* node = seek<engine::Node>(root, name)) node->setVisible(shown);
}
}  // namespace lookup

// Has the widget's touches call the screen's member handler (nothing for a null widget, so a
// lookup that found nothing can be passed straight on).
template <class M>
void onTouch(engine::ui::Widget* widget, M* menu,
             void (M::*handler)(engine::Ref*, engine::ui::TouchEventType)) {
    if (!widget) return;
    widget->addTouchEventListener([menu, handler](engine::Ref* sender, engine::ui::TouchEventType type) {
        (menu->*handler)(sender, type);
    });
}

}  // namespace tq
