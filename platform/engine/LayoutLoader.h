#pragma once
// Reads the layout files the screens name ("res/uis/....csb") through the file utilities'
// search paths. The files are in the engine's own JSON layout format (docs/layout-format.md)
// under their usual names: a node tree of widgets and plain nodes, and a timeline with named
// animations.
//
// A file is parsed and checked once: the first call for it reads the JSON, builds the tree
// (which is how its fields are checked) and reads the timeline; later calls for the same file
// reuse that parsed form without reading the file, as long as the file utilities' change count
// has not risen since (no write, download, unpacked archive or forgetFoundPaths; see
// FileUtils.h). After it rose the file is read once more and parsed again only when its bytes
// changed. Every createNode still builds a new tree, and every createTimeline gives a new
// timeline (not yet running) that shares the file's animations and tracks. The parsed forms of
// the files used last are kept, at most 32 of them and at most kCacheBudgetBytes (text and
// values) together, the least recently used going first (the newest stays even alone over the
// budget); a tree or timeline made before keeps working when its file's form goes. A runtime
// reset forgets them all. Text handed in
// directly is parsed again when it differs from the text last parsed under its source name.
//
// A file that cannot be found, read or understood gives null and one log line naming the file
// and the fault, on every call; a file without a timeline section gives an empty timeline.
// Loads are recorded in LayoutRecord: successful paths, failed paths, and the file each tree
// came from.
#include <cstddef>
#include <string>

namespace engine {

class Node;
class Timeline;

class LayoutLoader {
public:
    // The tree (autoreleased), or null.
    static Node* createNode(const std::string& path);
    // A new timeline (autoreleased), or null.
    static Timeline* createTimeline(const std::string& path);

    // The same from text, named by source in log lines (nothing is recorded as loaded). The
    // parsed text is kept under its source name as a file's is under its path.
    static Node* createNodeFromText(const std::string& text, const std::string& source);
    static Timeline* createTimelineFromText(const std::string& text, const std::string& source);

    // The bytes the parsed forms may hold together: some 100 layouts of the median size, or the
    // largest screen's layouts several times over.
    static constexpr size_t kCacheBudgetBytes = 512 * 1024;

    // Forgets every parsed file (benchmarks measure first loads with it).
    static void clearCache();
    static size_t cachedFileCount();
    // The bytes the parsed forms hold now.
    static size_t cachedBytes();
    // Files (and texts) parsed since the last runtime reset, for tests.
    static size_t parseCount();
};

}  // namespace engine
