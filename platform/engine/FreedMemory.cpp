#include "platform/engine/FreedMemory.h"

#include <atomic>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
std::atomic<uint64_t> g_releases{0};

std::vector<std::function<void()>>& collectors() {
    // Never destroyed: a release may run while static objects are being destroyed.
    static auto* registered = new std::vector<std::function<void()>>();
    return *registered;
}
}  // namespace

void addFreedMemoryCollector(std::function<void()> collector) {
    if (collector) collectors().push_back(std::move(collector));
}

void releaseFreedMemory() {
    for (const std::function<void()>& collect : collectors()) collect();
#if defined(__GLIBC__)
    // 0: keep no extra room at the top of the main heap; every arena's free pages go back.
    malloc_trim(0);
#endif
    g_releases.fetch_add(1, std::memory_order_relaxed);
}

uint64_t freedMemoryReleases() {
    return g_releases.load(std::memory_order_relaxed);
}

}  // namespace engine
