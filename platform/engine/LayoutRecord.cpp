/*
 * Keeps four process-wide collections in one lazily created object that the static functions read
 * and write. Loads, failures and missed names go through one bounded append, while origins are a
 * map keyed by node address. A missed name is stored with the layout found by walking up from the
 * searched node, so that text outlives the tree.
 */
#include "platform/engine/LayoutRecord.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "platform/engine/Node.h"
#include "platform/engine/Runtime.h"

namespace engine {
namespace {

// Keeps the list at kKeptEntries or more: reaching twice that drops the older half at once, so
// each addition costs O(1) on average.
template <typename T>
void appendBounded(std::vector<T>& list, T entry) {
    // Trimming comes before the append: at 2048 entries the oldest 1024 go and the push leaves
    // 1025, so the size never passes 2048.
    if (list.size() >= 2 * LayoutRecord::kKeptEntries) {
        list.erase(list.begin(),
                   list.begin() + static_cast<std::ptrdiff_t>(list.size() - LayoutRecord::kKeptEntries));
    }
    list.push_back(std::move(entry));
}

class Record : private NodeObserver {
public:
    static Record& shared() {
        // Never deleted, so the observer registration and the reset callback's captured pointer
        // stay valid until the process ends.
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
    // Keys are bare addresses: without this erase, a later node allocated at the same address
    // would inherit the old layout.
    void onNodeDestroyed(Node* node) override { origins.erase(node); }
};

}  // namespace

void LayoutRecord::noteLoaded(const std::string& path) {
    appendBounded(Record::shared().loaded, path);
}

// The reference is to the live list; a later append or clear can invalidate iterators and element
// references taken from it.
const std::vector<std::string>& LayoutRecord::loadedPaths() {
    return Record::shared().loaded;
}

int LayoutRecord::loadCount(const std::string& path) {
    const auto& loaded = Record::shared().loaded;
    return static_cast<int>(std::count(loaded.begin(), loaded.end(), path));
}

void LayoutRecord::noteFailed(const std::string& path) {
    appendBounded(Record::shared().failed, path);
}

const std::vector<std::string>& LayoutRecord::failedPaths() {
    return Record::shared().failed;
}

void LayoutRecord::noteMissing(const std::string& name, const Node* searchedRoot) {
    appendBounded(Record::shared().missing, LayoutRecord::MissingName{name, layoutOf(searchedRoot)});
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
    // The nearest origin wins, so a layout nested in another reports its own path; a null node
    // skips the loop and gives an empty string.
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
