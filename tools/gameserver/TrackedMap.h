#pragma once
// A map that knows which of its entries a call reached for writing, so that the state's store
// writes only those (a call costs what it changes, however many clubs the server holds) and a
// change that cannot be stored is put back. Every way to reach a value for writing notes its key
// first: the non-const find, operator[], at, emplace and erase. Reading through a const access
// or iterating notes nothing; iteration is read-only, so a loop over the map cannot change an
// entry unnoticed (it changes one through find or operator[]).
#include <cstddef>
#include <map>
#include <optional>
#include <utility>

namespace clubsim::gameserver {

template <class Key, class Value>
class TrackedMap {
public:
    using Map = std::map<Key, Value>;
    using key_type = Key;
    using mapped_type = Value;
    using value_type = typename Map::value_type;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;
    using const_reverse_iterator = typename Map::const_reverse_iterator;
    // The keys reached since the last settle() and their values before (empty: it was not
    // there), when the map keeps them.
    using Journal = std::map<Key, std::optional<Value>>;

    // Reading: nothing is noted.
    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }
    const_reverse_iterator rbegin() const { return map_.rbegin(); }
    const_reverse_iterator rend() const { return map_.rend(); }
    const_iterator find(const Key& key) const { return map_.find(key); }
    size_t count(const Key& key) const { return map_.count(key); }
    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    const Value& at(const Key& key) const { return map_.at(key); }
    // The value, or null, for a look that changes nothing.
    const Value* peek(const Key& key) const {
        auto found = map_.find(key);
        return found == map_.end() ? nullptr : &found->second;
    }

    // Writing: the key is noted first.
    iterator find(const Key& key) {
        note(key);
        return map_.find(key);
    }
    Value& operator[](const Key& key) {
        note(key);
        return map_[key];
    }
    Value& at(const Key& key) {
        note(key);
        return map_.at(key);
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(const Key& key, Args&&... args) {
        note(key);
        return map_.emplace(key, std::forward<Args>(args)...);
    }
    size_t erase(const Key& key) {
        note(key);
        return map_.erase(key);
    }

    // Whether each noted key keeps a copy of its value before, for undo().
    void keepValuesBefore(bool keep) { keepBefore_ = keep; }
    const Journal& journal() const { return journal_; }
    // Every noted key back to its value before (a key that was not there leaves); then forgets
    // them. Only with keepValuesBefore(true).
    void undo() {
        if (!keepBefore_) {
            journal_.clear();
            return;
        }
        for (auto& entry : journal_) {
            if (entry.second)
                map_[entry.first] = std::move(*entry.second);
            else
                map_.erase(entry.first);
        }
        journal_.clear();
    }
    // Forgets the noted keys: their values as they are now are the ones kept.
    void settle() { journal_.clear(); }

private:
    void note(const Key& key) {
        if (journal_.count(key) != 0) return;
        std::optional<Value> before;
        if (keepBefore_) {
            auto found = map_.find(key);
            if (found != map_.end()) before = found->second;
        }
        journal_.emplace(key, std::move(before));
    }

    Map map_;
    Journal journal_;
    bool keepBefore_ = false;
};

}  // namespace clubsim::gameserver
