#pragma once
// Finding nodes in a test: by name (depth-first pre-order in child order, the root
// included, first match), by path of names ("row 2/btnGetBonus": each part is searched by
// name below the node found for the part before it) and by tag. Without a root, the running
// scene is searched, then the notification node.
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace testsupport {

engine::Node* findByName(engine::Node* root, const std::string& name);
engine::Node* findByName(const std::string& name);
engine::Node* findByPath(engine::Node* root, const std::string& path);
engine::Node* findByPath(const std::string& path);
engine::Node* findByTag(engine::Node* root, int tag);
engine::Node* findByTag(int tag);
// Every node with the name below the root (the root included), in search order.
std::vector<engine::Node*> findAllByName(engine::Node* root, const std::string& name);

}  // namespace testsupport
