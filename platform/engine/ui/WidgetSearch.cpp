/*
 * Searches a node tree recursively with a match test; the lookups by name share one helper that
 * also records misses, while the lookup by tag calls the search directly.
 */
#include "platform/engine/ui/WidgetSearch.h"

#include "platform/engine/LayoutRecord.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {
namespace {

template <typename Match>
Node* search(Node* node, const Match& match) {
    if (match(node)) return node;
    for (Node* child : node->getChildren()) {
        if (Node* found = search(child, match)) return found;
    }
    return nullptr;
}

Node* lookUp(Node* root, const std::string& name, Lookup lookup, bool widgetsOnly) {
    Node* found = root ? search(root,
                                [&](Node* n) {
                                    // The name is compared first, so the cast runs only for nodes
                                    // that carry it. A plain node with the right name is rejected,
                                    // but its children are still searched.
                                    return n->getName() == name &&
                                           (!widgetsOnly || dynamic_cast<Widget*>(n) != nullptr);
                                })
                       : nullptr;
    if (!found && lookup == Lookup::Required) LayoutRecord::noteMissing(name, root);
    return found;
}

}  // namespace

Widget* findWidgetByName(Node* root, const std::string& name, Lookup lookup) {
    // The static_cast holds because the search accepted only nodes that passed the dynamic_cast to
    // Widget; null stays null.
    return static_cast<Widget*>(lookUp(root, name, lookup, true));
}

Node* findNodeByName(Node* root, const std::string& name, Lookup lookup) {
    return lookUp(root, name, lookup, false);
}

Widget* findWidgetByTag(Node* root, int tag) {
    if (!root) return nullptr;
    return static_cast<Widget*>(
        search(root, [tag](Node* n) { return n->getTag() == tag && dynamic_cast<Widget*>(n) != nullptr; }));
}

}  // namespace ui
}  // namespace engine
