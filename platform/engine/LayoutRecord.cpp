#include "platform/engine/LayoutRecord.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Node.h"
#include "platform/engine/Runtime.h"

namespace engine {
namespace {

class Record : private NodeObserver {
public:
    static Record& shared() {
        static Record* record = [] {
            auto* r = new Record();
            Runtime::onReset([r] { r->clear(); });
            return r;
        }();
        return *record;
    }

    std::vector<std::string> loaded;
    std::vector<std::string> failed;
    std::vector<LayoutRecord::MissingName> missing;
    std::unordered_map<const Node*, std::string> origins;

    void clear() {
        loaded.clear();
        failed.clear();
        missing.clear();
        origins.clear();
    }

private:
    Record() { Node::addObserver(this); }
    void onNodeDestroyed(Node* node) override { origins.erase(node); }
};

}  // namespace

void LayoutRecord::noteLoaded(const std::string& path) {
    Record::shared().loaded.push_back(path);
}

const std::vector<std::string>& LayoutRecord::loadedPaths() {
    return Record::shared().loaded;
}

int LayoutRecord::loadCount(const std::string& path) {
    const auto& loaded = Record::shared().loaded;
    return static_cast<int>(std::count(loaded.begin(), loaded.end(), path));
}

void LayoutRecord::noteFailed(const std::string& path) {
    Record::shared().failed.push_back(path);
}

const std::vector<std::string>& LayoutRecord::failedPaths() {
    return Record::shared().failed;
}

void LayoutRecord::noteMissing(const std::string& name, const Node* searchedRoot) {
    Record::shared().missing.push_back({name, layoutOf(searchedRoot)});
}

const std::vector<LayoutRecord::MissingName>& LayoutRecord::missingNames() {
    return Record::shared().missing;
}

bool LayoutRecord::wasMissing(const std::string& name) {
    const auto& missing = Record::shared().missing;
    return std::any_of(missing.begin(), missing.end(),
                       [&name](const MissingName& m) { return m.name == name; });
}

void LayoutRecord::noteOrigin(const Node* root, const std::string& path) {
    if (root) Record::shared().origins[root] = path;
}

std::string LayoutRecord::layoutOf(const Node* node) {
    const auto& origins = Record::shared().origins;
    for (const Node* n = node; n; n = n->getParent()) {
        auto it = origins.find(n);
        if (it != origins.end()) return it->second;
    }
    return std::string();
}

std::string LayoutRecord::originOf(const Node* root) {
    const auto& origins = Record::shared().origins;
    auto it = origins.find(root);
    return it == origins.end() ? std::string() : it->second;
}

void LayoutRecord::clear() {
    Record::shared().clear();
}

}  // namespace engine
