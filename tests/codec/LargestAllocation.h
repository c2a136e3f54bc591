// Records the largest single allocation of the test program, so a test can show that a declared
// size the bytes cannot hold never turns into an allocation of that size. Include it in exactly
// one source file of a test program: it replaces the global operator new and delete.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocations {

inline std::atomic<size_t> largest{0};

}  // namespace allocations

// The replacements pair malloc with free; the compiler cannot see that across the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
    size_t seen = allocations::largest.load();
    while (size > seen && !allocations::largest.compare_exchange_weak(seen, size)) {
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
