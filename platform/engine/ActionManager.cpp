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
        if (e->action == action && !e->removed) {
            log("ActionManager: action %s is already running", action->typeName());
            return;
        }
    }
    action->retain();
    auto entry = std::make_unique<Entry>();
    entry->action = action;
    entry->target = target;
    targets_.add(target, entry.get(), paused);
    entries_.push_back(std::move(entry));
    action->startWithTarget(target);
}

void ActionManager::detach(Entry* entry, bool callStop) {
    if (entry->removed) return;
    entry->removed = true;
    targets_.remove(entry->target, entry);
    if (callStop) {
        entry->action->stop();
    } else {
        entry->action->forgetTarget();
    }
    needsCompaction_ = true;
    if (!updating_) compact();
}

void ActionManager::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::vector<Action*> released;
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
            return;
        }
    }
}

template <typename Match>
void ActionManager::detachAll(const Node* target, bool callStop, const Match& match) {
    // Entries stay allocated until the walk is over, whatever the stop hooks do.
    const bool outer = !updating_;
    updating_ = true;
    for (Entry* e : targets_.entries(target)) {
        if (match(e)) detach(e, callStop);
    }
    if (outer) {
        updating_ = false;
        compact();
    }
}

void ActionManager::removeActionsByTag(int tag, const Node* target) {
    detachAll(target, true, [tag](const Entry* e) { return e->action->getTag() == tag; });
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    detachAll(target, true, [](const Entry*) { return true; });
}

void ActionManager::forgetTarget(const Node* target) {
    detachAll(target, false, [](const Entry*) { return true; });
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = targets_.findFirst(target, [tag](const Entry* x) { return x->action->getTag() == tag; });
    return e ? e->action : nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return targets_.count(target);
}

std::vector<Action*> ActionManager::getActionsForTarget(const Node* target) const {
    std::vector<Action*> result;
    for (Entry* e : targets_.entries(target)) result.push_back(e->action);
    return result;
}

size_t ActionManager::getNumberOfRunningActions() const {
    return targets_.total();
}

void ActionManager::pauseTarget(const Node* target) {
    targets_.setPaused(target, true);
}

void ActionManager::resumeTarget(const Node* target) {
    targets_.setPaused(target, false);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return targets_.isPaused(target);
}

void ActionManager::update(float dt) {
    // Actions started during this pass wait for the next one.
    const size_t count = entries_.size();
    const bool outer = !updating_;
    updating_ = true;
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->removed || e->paused) continue;
        Action* action = e->action;
        RefGuard keepAction(action);
        RefGuard keepTarget(e->target);
        action->step(dt);
        if (!e->removed && action->isDone()) detach(e, true);
    }
    if (outer) {
        updating_ = false;
        compact();
    }
}

void ActionManager::reset() {
    std::vector<std::unique_ptr<Entry>> entries = std::move(entries_);
    entries_.clear();
    targets_.clear();
    updating_ = false;
    needsCompaction_ = false;
    for (auto& e : entries) {
        if (!e->removed) e->action->forgetTarget();
        e->action->release();
    }
}

}  // namespace engine
