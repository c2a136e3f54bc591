/*
 * Walks the engine's node tree depth first and returns borrowed pointers into it, or null when
 * nothing matches. The name and tag lookups hand a predicate to one recursive search, and the path
 * lookup chains name lookups. The overloads without a root run the rooted one on the running scene
 * and then, if that found nothing, on the notification node.
 */
#include "tests/support/NodeFinder.h"

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace testsupport {
namespace {

template <typename Match>
engine::Node* search(engine::Node* node, const Match& match) {
    // A null node is a plain miss, so callers may pass a root that does not exist, such as the
    // running scene before one is set.
    if (!node) return nullptr;
    if (match(node)) return node;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = search(child, match)) return found;
    }
    return nullptr;
}

template <typename Find>
engine::Node* inStage(const Find& find) {
    engine::Director& director = engine::Director::shared();
    // The scene wins: a match in the notification node is returned only when the scene has none.
    if (engine::Node* found = find(director.getRunningScene())) return found;
    return find(director.getNotificationNode());
}

void collect(engine::Node* node, const std::string& name, std::vector<engine::Node*>& out) {
    if (node->getName() == name) out.push_back(node);
    for (engine::Node* child : node->getChildren()) collect(child, name, out);
}

}  // namespace

engine::Node* findByName(engine::Node* root, const std::string& name) {
    return search(root, [&](engine::Node* n) { return n->getName() == name; });
}

engine::Node* findByName(const std::string& name) {
    return inStage([&](engine::Node* root) { return findByName(root, name); });
}

engine::Node* findByPath(engine::Node* root, const std::string& path) {
    engine::Node* node = root;
    size_t begin = 0;
    bool first = true;
    while (node) {
        const size_t end = path.find('/', begin);
        const std::string part = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (first) {
            node = findByName(node, part);
        } else {
            // Later parts lie below the node found so far.
            engine::Node* below = nullptr;
            // Starting at the children keeps the node found so far from matching again: "a/a"
            // needs a second "a" below the first. The first child subtree with a match ends the
            // loop.
            for (engine::Node* child : node->getChildren()) {
                if ((below = findByName(child, part))) break;
            }
            node = below;
        }
        first = false;
        // For "row 2/btnGetBonus" the slash is at 5, so the first part is "row 2" and begin
        // becomes 6; the second search finds no slash, takes the rest and stops here.
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return node;
}

engine::Node* findByPath(const std::string& path) {
    return inStage([&](engine::Node* root) { return findByPath(root, path); });
}

engine::Node* findByTag(engine::Node* root, int tag) {
    return search(root, [&](engine::Node* n) { return n->getTag() == tag; });
}

engine::Node* findByTag(int tag) {
    return inStage([&](engine::Node* root) { return findByTag(root, tag); });
}

std::vector<engine::Node*> findAllByName(engine::Node* root, const std::string& name) {
    std::vector<engine::Node*> out;
    // collect dereferences its node at once, so a null root has to be caught here; it gives an
    // empty list.
    if (root) collect(root, name, out);
    return out;
}

}  // namespace testsupport
