#pragma once
// Runs callbacks on the frame's scaled time, deterministically (no wall clock): the director
// calls update(dt) once per frame, and it runs, in this order, the action step, the
// per-frame callbacks in registration order, the interval and one-shot timers in
// registration order, and the tasks posted to the main thread.
//
// Rules:
// - dt is multiplied by the time scale before anything sees it.
// - Callbacks registered during a tick are first called in the next tick; one removed during
//   a tick is not called again.
// - Callbacks belong to a target under a key; one target and key hold one callback. Scheduling
//   it again keeps the first callback and its place: a per-frame callback is not duplicated,
//   an interval timer only takes the new interval (its accumulated time stays), and a one-shot
//   timer is re-armed from 0.
// - An interval timer adds up the scaled time and fires at the first tick where the sum
//   reaches the interval; it receives that sum (never less than the interval), and the sum
//   restarts at 0. A one-shot timer fires the same way once after its delay (a delay of 0
//   fires at the next tick) and is then removed.
// - A paused target keeps its callbacks but none runs; nodes pause on exit and resume on
//   enter.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager;
class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    // keepAlive (may be null) is retained while its callbacks run, so that a node removing
    // itself from inside its own callback stays valid until the callback returns.
    void scheduleFrame(Callback callback, const void* target, const std::string& key, bool paused,
                       Ref* keepAlive = nullptr);
    // repeat = number of extra firings after the first (0 = once); delay = time before the
    // first firing (0 = one interval).
    void scheduleTimer(Callback callback, const void* target, const std::string& key, float interval,
                       unsigned repeat, float delay, bool paused, Ref* keepAlive = nullptr);
    void scheduleOnce(Callback callback, const void* target, const std::string& key, float delay, bool paused,
                      Ref* keepAlive = nullptr) {
        scheduleTimer(std::move(callback), target, key, 0.0f, 0, delay, paused, keepAlive);
    }
    void unschedule(const void* target, const std::string& key);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const void* target, const std::string& key) const;
    size_t callbackCount(const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // The action manager stepped first in every tick.
    void setActionManager(ActionManager* manager) { actionManager_ = manager; }

    void update(float dt);
    uint64_t ticks() const { return ticks_; }

    // Drops every callback and restores the time scale (test isolation).
    void reset();

private:
    struct Entry {
        Callback callback;
        const void* target = nullptr;
        std::string key;
        Ref* keepAlive = nullptr;
        bool frame = true;
        bool paused = false;
        bool removed = false;
        float interval = 0.0f;
        unsigned repeat = kRepeatForever;
        float delay = 0.0f;
        bool inDelay = false;
        double elapsed = 0.0;
        unsigned fired = 0;
    };
    struct TargetRecord {
        bool paused = false;
        std::vector<Entry*> entries;
    };

    Entry* find(const void* target, const std::string& key) const;
    Entry* add(bool frame, Callback callback, const void* target, const std::string& key, bool paused,
               Ref* keepAlive);
    void remove(Entry* entry);
    void tickTimer(Entry* entry, float dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> frames_;
    std::vector<std::unique_ptr<Entry>> timers_;
    std::unordered_map<const void*, TargetRecord> targets_;
    ActionManager* actionManager_ = nullptr;
    float timeScale_ = 1.0f;
    bool updating_ = false;
    bool needsCompaction_ = false;
    uint64_t ticks_ = 0;
};

}  // namespace engine
