/*
 * Observes the engine's nodes from construction to destruction and appends the name and address of
 * a destroyed node to two parallel lists, which the lookups then search.
 */
#include "tests/support/Lifetimes.h"

#include <algorithm>

namespace testsupport {

DestructionLog::DestructionLog() { engine::Node::addObserver(this); }

DestructionLog::~DestructionLog() { engine::Node::removeObserver(this); }

void DestructionLog::onNodeDestroyed(engine::Node* node) {
    nodes_.push_back(node);
    names_.push_back(node->getName());
}

// Compares addresses without dereferencing, so it can be asked about a node that no longer exists.
bool DestructionLog::destroyed(const engine::Node* node) const {
    return std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end();
}

bool DestructionLog::destroyed(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void DestructionLog::clear() {
    nodes_.clear();
    names_.clear();
}

}  // namespace testsupport
