#pragma once
// Hands the memory the allocator keeps after it was freed back to the system. The allocator
// keeps freed blocks for reuse, so a screen that was built and let go leaves its pages resident
// until something of the same size asks for them again; after a screen change most of that is
// not asked for soon. The director calls this in the frame after a scene switch (Director.h).
#include <cstdint>
#include <functional>

namespace engine {

// Registers what lets go of memory the allocator does not see as free yet (a script engine's
// garbage); before the pages go back, each runs, in the order registered. For owners that live
// as long as the process: the collectors are kept until it ends, through Runtime::resetAll().
void addFreedMemoryCollector(std::function<void()> collector);

// Runs the collectors, then returns the whole free pages of every allocator arena to the system
// (glibc's malloc_trim; nothing more with another allocator). It costs a quarter to half a
// millisecond on a 10 MiB heap on the desktop, and later one page fault for each page given back
// that the program touches again.
void releaseFreedMemory();

// How often releaseFreedMemory() ran since the process started.
uint64_t freedMemoryReleases();

}  // namespace engine
