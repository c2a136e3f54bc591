#pragma once
// The per-target index shared by the scheduler and the action manager: for each target, its
// entries in the order they were added and whether the target is paused. Entries carry their
// own `paused` flag, which the registry keeps equal to their target's.
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine {

template <typename Target, typename Entry>
class TargetRegistry {
public:
    // Adds the entry; a target seen for the first time starts paused as asked, a known one
    // keeps its state. The entry takes the target's state.
    void add(Target target, Entry* entry, bool pausedIfNew) {
        auto [it, created] = records_.try_emplace(target);
        if (created) it->second.paused = pausedIfNew;
        entry->paused = it->second.paused;
        it->second.entries.push_back(entry);
    }

    // Forgets the entry; a target left without entries is forgotten too.
    void remove(Target target, Entry* entry) {
        auto it = records_.find(target);
        if (it == records_.end()) return;
        auto& list = it->second.entries;
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
        if (list.empty()) records_.erase(it);
    }

    // The target's entries (a copy: callers remove while they walk), or none.
    std::vector<Entry*> entries(Target target) const {
        auto it = records_.find(target);
        return it == records_.end() ? std::vector<Entry*>() : it->second.entries;
    }

    template <typename Match>
    Entry* findFirst(Target target, const Match& match) const {
        auto it = records_.find(target);
        if (it == records_.end()) return nullptr;
        for (Entry* e : it->second.entries) {
            if (match(e)) return e;
        }
        return nullptr;
    }

    size_t count(Target target) const {
        auto it = records_.find(target);
        return it == records_.end() ? 0 : it->second.entries.size();
    }

    size_t total() const {
        size_t n = 0;
        for (const auto& r : records_) n += r.second.entries.size();
        return n;
    }

    void setPaused(Target target, bool paused) {
        auto it = records_.find(target);
        if (it == records_.end()) return;
        it->second.paused = paused;
        for (Entry* e : it->second.entries) e->paused = paused;
    }

    bool isPaused(Target target) const {
        auto it = records_.find(target);
        return it != records_.end() && it->second.paused;
    }

    void clear() { records_.clear(); }

private:
    struct Record {
        bool paused = false;
        std::vector<Entry*> entries;
    };
    std::unordered_map<Target, Record> records_;
};

}  // namespace engine
