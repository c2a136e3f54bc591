#pragma once
// The typed node lookup of the match screens: the first node of the name below the root (the
// root included) that is of the asked kind. A name that is missing, or of another kind, is logged
// with the layout's context and gives null; optional lookups stay silent.
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/WidgetSearch.h"

namespace engine {
class Timeline;
}

namespace tq {

template <class T = engine::Node>
T* matchNode(engine::Node* root, const std::string& name, bool optional = false) {
    if (root == nullptr) return nullptr;
    engine::Node* found = engine::ui::findNodeByName(
        root, name, optional ? engine::ui::Lookup::Optional : engine::ui::Lookup::Required);
    T* typed = dynamic_cast<T*>(found);
    if (typed == nullptr && !optional) {
        engine::log("match: no %s under %s", name.c_str(), root->getName().c_str());
    }
    return typed;
}

// Writes the text into the plain or bitmap-font label of the name; another kind is logged.
void setMatchLabel(engine::Node* root, const std::string& name, const std::string& text);

// A text of the text table with its one placeholder ("%s" or "%d") replaced by the value and
// "%%" read as "%"; the text is never handed to printf, so a text with other directives is
// shown as it stands.
std::string fillMatchText(const std::string& text, const std::string& value);

// A node tree of the layout file, or null (the loader logs why).
engine::Node* loadMatchLayout(const std::string& path);
// A fresh timeline of the layout file run on the node, playing the animation; null without one.
engine::Timeline* runLayoutTimeline(engine::Node* node, const std::string& path, const std::string& animation,
                                    bool loop);

}  // namespace tq
