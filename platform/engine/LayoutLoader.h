#pragma once
// Reads the layout files the screens name ("res/uis/....csb") through the file utilities'
// search paths. The files are in the engine's own JSON layout format (docs/layout-format.md)
// under their usual names: a node tree of widgets and plain nodes, and a timeline with named
// animations.
//
// Every call reads and builds anew: each createNode gives a new tree, each createTimeline a
// new timeline (not yet running). A file that cannot be found, read or understood gives null
// and one log line naming the file and the fault; a file without a timeline section gives an
// empty timeline. Loads are recorded in LayoutRecord: successful paths, failed paths, and
// the file each tree came from.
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

    // The same from text, named by source in log lines (nothing is recorded as loaded).
    static Node* createNodeFromText(const std::string& text, const std::string& source);
    static Timeline* createTimelineFromText(const std::string& text, const std::string& source);
};

}  // namespace engine
