#pragma once
// Timelines kept by the node they belong to, each with a reference of the cache's own, so that
// stopping a timeline on its node (or stopping every action of the node) does not destroy it
// and it can be played and run again. A scene keeps one as a member: its destructor, or
// clear(), lets go of the timelines. An entry whose node is destroyed is dropped at once, so a
// new node at the same address never finds an old timeline. Main thread only.
#include <cstddef>
#include <unordered_map>

#include "platform/engine/Node.h"

namespace engine {

class Timeline;

class TimelineCache : private NodeObserver {
public:
    TimelineCache();
    ~TimelineCache() override;
    TimelineCache(const TimelineCache&) = delete;
    TimelineCache& operator=(const TimelineCache&) = delete;

    // Keeps the timeline for the node, in place of one kept before (which is let go). A null
    // node or timeline is ignored.
    void insert(const Node* node, Timeline* timeline);
    // The timeline kept for the node, or null.
    Timeline* find(const Node* node) const;
    // Lets go of the node's timeline; false when there was none.
    bool erase(const Node* node);
    void clear();
    size_t size() const { return entries_.size(); }

private:
    void onNodeDestroyed(Node* node) override;

    std::unordered_map<const Node*, Timeline*> entries_;
};

}  // namespace engine
