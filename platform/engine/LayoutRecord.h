#pragma once
// What the layouts did, for tests: every layout path loaded (in order) or failed, every name looked up
// through the widget search and not found, and which layout file each loaded tree came from.
// Process-wide; Runtime::resetAll() clears it.
//
// The record is bounded so that a game running for hours does not grow it: each list keeps at
// least its last kKeptEntries entries and at most twice as many (older ones are dropped in
// blocks), and the origins are forgotten as their trees are destroyed.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Node;

class LayoutRecord {
public:
    static constexpr size_t kKeptEntries = 1024;

    struct MissingName {
        std::string name;
        // The layout the searched tree came from, or empty when it came from none.
        std::string layout;
    };

    static void noteLoaded(const std::string& path);
    static const std::vector<std::string>& loadedPaths();
    // Loads of the path among the kept entries.
    static int loadCount(const std::string& path);
    // Paths that could not be loaded (missing or malformed), in order.
    static void noteFailed(const std::string& path);
    static const std::vector<std::string>& failedPaths();

    static void noteMissing(const std::string& name, const Node* searchedRoot);
    static const std::vector<MissingName>& missingNames();
    static bool wasMissing(const std::string& name);

    // Marks a node as the root of a tree made from the layout file.
    static void noteOrigin(const Node* root, const std::string& path);
    // The layout of the nearest ancestor (or the node itself) that is a layout root, or empty.
    static std::string layoutOf(const Node* node);
    // The layout when the node itself is a layout root, or empty.
    static std::string originOf(const Node* root);

    static void clear();
};

}  // namespace engine
