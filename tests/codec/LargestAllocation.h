// Records the allocations of the test program through operator new: the largest single one, how
// many there were, and the peak of the bytes held at once, so a test can show that a declared
// size the bytes cannot hold never turns into an allocation of that size, and how much memory a
// decode really took. Include it in exactly one source file of a test program: it replaces the
// global operator new and delete.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocations {

inline std::atomic<size_t> largest{0};
inline std::atomic<size_t> count{0};
inline std::atomic<size_t> live{0};
inline std::atomic<size_t> peak{0};

inline void raiseTo(std::atomic<size_t>& value, size_t to) {
    size_t seen = value.load();
    while (to > seen && !value.compare_exchange_weak(seen, to)) {
    }
}

// Measures from its construction: the peak of the bytes held above what was held then, and the
// allocations made since. Several at once (other threads) share the one peak.
class Window {
public:
    Window() : base_(live.load()), count_(count.load()) { peak.store(base_); }
    size_t peakBytes() const {
        const size_t top = peak.load();
        return top > base_ ? top - base_ : 0;
    }
    size_t allocations() const { return count.load() - count_; }

private:
    size_t base_;
    size_t count_;
};

}  // namespace allocations

// The replacements pair malloc with free; the compiler cannot see that across the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
    allocations::raiseTo(allocations::largest, size);
    if (void* p = std::malloc(size ? size : 1)) {
        allocations::count.fetch_add(1);
        const size_t held = allocations::live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
        allocations::raiseTo(allocations::peak, held);
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    if (p) allocations::live.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}
#pragma GCC diagnostic pop
