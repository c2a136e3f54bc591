#pragma once
// Process-wide pieces of the engine that every part of it shares: the frame counter, the
// queue of tasks posted to the main thread, and the reset hooks that tests run between cases
// so that no singleton carries state from one test into the next.
#include <cstdint>
#include <functional>

namespace engine {

class Runtime {
public:
    using Task = std::function<void()>;

    // Frames completed by the director's loop since start or the last reset.
    static uint64_t frame();
    static void advanceFrame();

    // Any thread may post; the director runs posted tasks on the main thread inside its tick,
    // in posting order. A task posted while the queue drains runs in the next frame.
    static void postToMainThread(Task task);
    static void runMainThreadTasks();
    static size_t pendingMainThreadTasks();

    // Registers a hook run by resetAll(); hooks run in reverse registration order so that
    // services registered later (which may use earlier ones) are reset first.
    static void onReset(std::function<void()> hook);
    static void resetAll();
};

}  // namespace engine
