/*
 * Stores callbacks as heap entries owned by frames_ or timers_, while targets_ maps each target to
 * raw pointers into them for lookup and pausing. Removal takes an entry out of targets_ at once
 * but only flags it in its owning vector. During update() the flagged entries stay allocated until
 * compact() runs after both loops, so indexes and the running entry hold good while callbacks
 * schedule and unschedule.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Timing.h"

namespace engine {

Scheduler::Entry* Scheduler::find(const void* target, const std::string& key) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Entry* e : it->second.entries) {
        if (e->key == key) return e;
    }
    return nullptr;
}

Scheduler::Entry* Scheduler::add(bool frame, Callback callback, const void* target, const std::string& key,
                                 bool paused, Ref* keepAlive) {
    auto entry = std::make_unique<Entry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->key = key;
    entry->keepAlive = keepAlive;
    entry->frame = frame;
    auto [it, created] = targets_.try_emplace(target);
    // The paused argument counts only for the target's first entry. Later ones take the target's
    // current state, so adding a callback to a paused target with paused false still leaves it
    // paused.
    if (created) it->second.paused = paused;
    entry->paused = it->second.paused;
    it->second.entries.push_back(entry.get());
    Entry* raw = entry.get();
    (frame ? frames_ : timers_).push_back(std::move(entry));
    return raw;
}

void Scheduler::scheduleFrame(Callback callback, const void* target, const std::string& key, bool paused,
                              Ref* keepAlive) {
    if (!callback) return;
    // A per-frame entry already under this key wins and the new callback is discarded; a timer
    // under it is removed, since a key holds one entry of either kind.
    if (Entry* e = find(target, key)) {
        if (e->frame) return;
        remove(e);
    }
    add(true, std::move(callback), target, key, paused, keepAlive);
}

void Scheduler::scheduleTimer(Callback callback, const void* target, const std::string& key, float interval,
                              unsigned repeat, float delay, bool paused, Ref* keepAlive) {
    if (!callback) return;
    Entry* e = find(target, key);
    if (e && e->frame) {
        remove(e);
        e = nullptr;
    }
    const bool oneShot = repeat == 0;
    // An existing repeating timer given no delay keeps its sum: with 0.7 gathered, a change of
    // interval from 1.0 to 0.5 makes it due at the next unpaused tick.
    if (!e) {
        e = add(false, std::move(callback), target, key, paused, keepAlive);
        e->elapsed = 0.0;
    } else if (oneShot || delay > 0.0f) {
        // Re-arming a delayed timer starts its wait again.
        e->elapsed = 0.0;
    }
    e->interval = std::max(0.0f, interval);
    e->repeat = repeat;
    e->delay = std::max(0.0f, delay);
    // A one-shot waits on delay even when that is 0, and its interval is never used. A repeating
    // timer with no delay waits one interval first.
    e->inDelay = oneShot || delay > 0.0f;
    e->fired = 0;
}

void Scheduler::remove(Entry* entry) {
    if (entry->removed) return;
    entry->removed = true;
    auto it = targets_.find(entry->target);
    if (it != targets_.end()) {
        auto& list = it->second.entries;
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
        // Dropping the last entry also forgets the target's paused state; the next callback
        // scheduled for it sets that afresh.
        if (list.empty()) targets_.erase(it);
    }
    needsCompaction_ = true;
    // During a tick the entry may be the one whose callback is running, so freeing it here would
    // destroy that function mid-call.
    if (!updating_) compact();
}

void Scheduler::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->removed; };
    frames_.erase(std::remove_if(frames_.begin(), frames_.end(), dead), frames_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Entry* e = find(target, key)) remove(e);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Copied because remove() edits this list and finally erases the record that holds it.
    std::vector<Entry*> entries = it->second.entries;
    for (Entry* e : entries) remove(e);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

size_t Scheduler::callbackCount(const void* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.entries.size();
}

void Scheduler::pauseTarget(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = true;
    for (Entry* e : it->second.entries) e->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = false;
    for (Entry* e : it->second.entries) e->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::tickTimer(Entry* e, float dt) {
    e->elapsed += dt;
    const double due = e->inDelay ? e->delay : e->interval;
    if (!timeReached(e->elapsed, due)) return;
    // With an interval of 1.0 and ticks of 0.4, the third tick fires with 1.2 and the extra 0.2 is
    // not carried over. The max covers a sum that timeReached accepts just short of due.
    const float received = static_cast<float>(std::max(e->elapsed, due));
    e->elapsed = 0.0;
    e->inDelay = false;
    // State is updated before the call so that a re-arm made inside the callback is not
    // overwritten. With repeat 2, the third firing brings fired to 3 and the timer is removed; a
    // one-shot re-armed from its own callback is back at 0 and stays.
    ++e->fired;
    RefGuard keep(e->keepAlive);
    e->callback(received);
    // The callback may have unscheduled or re-armed this timer.
    if (!e->removed && e->repeat != kRepeatForever && e->fired > e->repeat) remove(e);
}

void Scheduler::update(float dt) {
    ++ticks_;
    const float scaled = dt * timeScale_;
    // Only what was registered before this tick runs in it.
    const size_t frameCount = frames_.size();
    const size_t timerCount = timers_.size();
    updating_ = true;
    // Runs after the counts are taken, so callbacks scheduled by actions also wait for the next
    // tick.
    if (actionManager_) actionManager_->update(scaled);
    for (size_t i = 0; i < frameCount && i < frames_.size(); ++i) {
        Entry* e = frames_[i].get();
        if (e->removed || e->paused) continue;
        RefGuard keep(e->keepAlive);
        e->callback(scaled);
    }
    for (size_t i = 0; i < timerCount && i < timers_.size(); ++i) {
        Entry* e = timers_[i].get();
        if (e->removed || e->paused) continue;
        tickTimer(e, scaled);
    }
    updating_ = false;
    compact();
    // Runs with updating_ off, so a task that unschedules something frees its entry at once.
    Runtime::runMainThreadTasks();
}

void Scheduler::reset() {
    // Callbacks may own objects whose destructors unschedule: move everything out first.
    auto frames = std::move(frames_);
    auto timers = std::move(timers_);
    frames_.clear();
    timers_.clear();
    // Emptied before the entries are destroyed, so an unschedule from a destructor finds nothing
    // to remove.
    targets_.clear();
    needsCompaction_ = false;
    updating_ = false;
    timeScale_ = 1.0f;
    ticks_ = 0;
    frames.clear();
    timers.clear();
}

}  // namespace engine
