/*
 * Holds one entry per started action in start order and indexes the same entries by node, so
 * update walks the first list while per-node calls use the second. Apart from reset, removal goes
 * through detach, which unlinks the entry from its node at once. During an update pass the entry
 * itself stays in entries_, marked removed, until the outermost pass ends and compact erases it
 * and releases the action.
 */
#include "platform/engine/ActionManager.h"

#include <algorithm>

#include "platform/engine/Action.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: null action or target ignored");
        return;
    }
    for (const auto& e : entries_) {
        // Entries marked removed do not count, so an action stopped during a pass can be started
        // again in that pass. Each entry holds its own reference, and the old one is given back by
        // compact.
        if (e->action == action && !e->removed) {
            log("ActionManager: action %s is already running", action->typeName());
            return;
        }
    }
    action->retain();
    auto entry = std::make_unique<Entry>();
    entry->action = action;
    entry->target = target;
    auto [it, created] = targets_.try_emplace(target);
    // The paused argument counts only for a node without running actions. On a node already
    // paused, an action added with paused = false is held as well, until resumeTarget.
    if (created) it->second.paused = paused;
    entry->paused = it->second.paused;
    it->second.entries.push_back(entry.get());
    entries_.push_back(std::move(entry));
    // Runs last, with the entry already filed, so that a start hook that looks up its own action
    // finds it.
    action->startWithTarget(target);
}

void ActionManager::detach(Entry* entry, bool callStop) {
    if (entry->removed) return;
    // Marked before the stop hook runs, so a hook that removes the same action again returns at
    // the check above.
    entry->removed = true;
    auto it = targets_.find(entry->target);
    if (it != targets_.end()) {
        auto& list = it->second.entries;
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
        // The pause state goes with the node's last action; the next addAction sets it afresh from
        // its argument.
        if (list.empty()) targets_.erase(it);
    }
    if (callStop) {
        entry->action->stop();
    } else {
        entry->action->forgetTarget();
    }
    needsCompaction_ = true;
    // Outside a pass the entry is destroyed here, and so is the action if this was its last
    // reference. During a pass update still indexes entries_, so erasing has to wait.
    if (!updating_) compact();
}

void ActionManager::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::vector<Action*> released;
    // Kept entries slide forward in place and stay in start order: A, B (removed), C becomes A, C.
    auto out = entries_.begin();
    for (auto& e : entries_) {
        if (e->removed) {
            released.push_back(e->action);
        } else {
            *out++ = std::move(e);
        }
    }
    entries_.erase(out, entries_.end());
    // Released last: an action's destructor may release nodes that stop more actions.
    for (Action* a : released) a->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (const auto& e : entries_) {
        if (e->action == action && !e->removed) {
            detach(e.get(), true);
            // Must return at once, because detach may have erased from the vector this loop is
            // walking.
            return;
        }
    }
}

void ActionManager::removeActionsByTag(int tag, const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    std::vector<Entry*> matching;
    for (Entry* e : it->second.entries) {
        if (e->action->getTag() == tag) matching.push_back(e);
    }
    for (Entry* e : matching) detach(e, true);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // A copy, because detach erases from the record's own list and, with the last entry, the
    // record itself.
    std::vector<Entry*> entries = it->second.entries;
    for (Entry* e : entries) detach(e, true);
}

void ActionManager::forgetTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    std::vector<Entry*> entries = it->second.entries;
    for (Entry* e : entries) detach(e, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Entry* e : it->second.entries) {
        if (e->action->getTag() == tag) return e->action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.entries.size();
}

std::vector<Action*> ActionManager::getActionsForTarget(const Node* target) const {
    std::vector<Action*> result;
    auto it = targets_.find(target);
    if (it == targets_.end()) return result;
    for (Entry* e : it->second.entries) result.push_back(e->action);
    return result;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    // Counted through the node records, since entries_ may still hold removed entries during a
    // pass.
    for (const auto& t : targets_) n += t.second.entries.size();
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Kept on the record as well as on the entries, so that actions added later start out paused.
    it->second.paused = true;
    for (Entry* e : it->second.entries) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = false;
    for (Entry* e : it->second.entries) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void ActionManager::update(float dt) {
    // Actions started during this pass wait for the next one.
    const size_t count = entries_.size();
    // A nested call leaves the flag set and the erasing to the outermost pass, whose index must
    // stay valid.
    const bool outer = !updating_;
    updating_ = true;
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        // Read when the entry's turn comes, so an action that pauses or stops a later one takes
        // effect in the same pass.
        if (e->removed || e->paused) continue;
        Action* action = e->action;
        RefGuard keepAction(action);
        RefGuard keepTarget(e->target);
        action->step(dt);
        // If the step stopped its own action, the entry is already marked and the stop hook must
        // not run twice. If the step also restarted it, isDone would speak for the new run, which
        // has its own entry.
        if (!e->removed && action->isDone()) detach(e, true);
    }
    if (outer) {
        updating_ = false;
        compact();
    }
}

void ActionManager::reset() {
    // Moved aside first, so that destructors set off by the releases below find empty tables if
    // they call back.
    std::vector<std::unique_ptr<Entry>> entries = std::move(entries_);
    entries_.clear();
    targets_.clear();
    updating_ = false;
    needsCompaction_ = false;
    for (auto& e : entries) {
        // A removed entry was unbound by detach already, but its reference is still to be
        // released.
        if (!e->removed) e->action->forgetTarget();
        e->action->release();
    }
}

}  // namespace engine
