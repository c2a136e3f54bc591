/*
 * Maps nodes to timelines and owns one reference per entry, taken in insert and given back on
 * replacement, erase or clear. It observes nodes for its whole lifetime, so a node's destruction
 * goes through erase.
 */
#include "platform/engine/TimelineCache.h"

#include <utility>

#include "platform/engine/Timeline.h"

namespace engine {

TimelineCache::TimelineCache() {
    Node::addObserver(this);
}

TimelineCache::~TimelineCache() {
    Node::removeObserver(this);
    clear();
}

void TimelineCache::insert(const Node* node, Timeline* timeline) {
    if (!node || !timeline) return;
    // Retained before the earlier one is released, so inserting the same timeline again cannot
    // destroy it.
    timeline->retain();
    Timeline*& slot = entries_[node];
    Timeline* earlier = slot;
    slot = timeline;
    if (earlier) earlier->release();
}

Timeline* TimelineCache::find(const Node* node) const {
    auto it = entries_.find(node);
    return it == entries_.end() ? nullptr : it->second;
}

bool TimelineCache::erase(const Node* node) {
    auto it = entries_.find(node);
    if (it == entries_.end()) return false;
    Timeline* timeline = it->second;
    entries_.erase(it);
    timeline->release();
    return true;
}

void TimelineCache::clear() {
    // Released after the table is empty: a timeline's release must not find itself still kept.
    auto entries = std::move(entries_);
    // A moved-from map has no guaranteed contents, so it is emptied explicitly.
    entries_.clear();
    for (auto& entry : entries) entry.second->release();
}

void TimelineCache::onNodeDestroyed(Node* node) {
    erase(node);
}

}  // namespace engine
