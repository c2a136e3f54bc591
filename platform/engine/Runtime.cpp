/*
 * Holds an atomic frame counter, a task queue and a list of reset hooks, each in a function-local
 * static built on first use, so other static initialisers can already call in. The queue and the
 * hook list each have a mutex, held only while their container is touched. Tasks and hooks run
 * with no lock held, so they may post or register more without deadlock.
 */
#include "platform/engine/Runtime.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::atomic<uint64_t>& frameCounter() {
    static std::atomic<uint64_t> f{0};
    return f;
}

struct TaskQueue {
    std::mutex mutex;
    std::deque<Runtime::Task> tasks;
};

TaskQueue& taskQueue() {
    static TaskQueue q;
    return q;
}

struct ResetHooks {
    std::mutex mutex;
    std::vector<std::function<void()>> hooks;
};

ResetHooks& resetHooks() {
    static ResetHooks r;
    return r;
}

}  // namespace

uint64_t Runtime::frame() { return frameCounter().load(); }

void Runtime::advanceFrame() { frameCounter().fetch_add(1); }

void Runtime::postToMainThread(Task task) {
    // Calling an empty std::function throws, which would cut short the drain that reached it.
    if (!task) return;
    TaskQueue& q = taskQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.tasks.push_back(std::move(task));
}

void Runtime::runMainThreadTasks() {
    TaskQueue& q = taskQueue();
    std::deque<Task> batch;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        batch.swap(q.tasks);
    }
    for (auto& task : batch) task();
}

size_t Runtime::pendingMainThreadTasks() {
    TaskQueue& q = taskQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.tasks.size();
}

void Runtime::onReset(std::function<void()> hook) {
    ResetHooks& r = resetHooks();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.hooks.push_back(std::move(hook));
}

void Runtime::resetAll() {
    std::vector<std::function<void()>> hooks;
    {
        ResetHooks& r = resetHooks();
        std::lock_guard<std::mutex> lock(r.mutex);
        // Copied, so the hooks stay registered for later resets.
        hooks = r.hooks;
    }
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    {
        // Cleared after the hooks, so tasks they post are dropped too.
        TaskQueue& q = taskQueue();
        std::lock_guard<std::mutex> lock(q.mutex);
        q.tasks.clear();
    }
    frameCounter().store(0);
}

}  // namespace engine
