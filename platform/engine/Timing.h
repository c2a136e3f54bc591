#pragma once
// The one comparison every timed thing of the engine uses to decide that a duration has been
// reached. Time is accumulated in double from float frame steps, and durations are floats, so
// k steps of dt can land a hair below k·dt (0.1f three times is below 0.3f). A duration
// counts as reached within one part in a million of it (at least a microsecond).
#include <algorithm>

namespace engine {

inline bool timeReached(double elapsed, double duration) {
    return elapsed + 1e-6 * std::max(1.0, duration) >= duration;
}

}  // namespace engine
