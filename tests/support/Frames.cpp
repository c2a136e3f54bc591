/*
 * Drives the director's main loop frame by frame, for a span of time or until a condition holds.
 */
#include "tests/support/Frames.h"

#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/Timing.h"

namespace testsupport {

void step(float dt) { engine::Director::shared().mainLoop(dt); }

int advance(double seconds, float dt) {
    int frames = 0;
    double stepped = 0;
    // dt must be above 0, or this loop would not end. For 1.0 second at dt 0.4 it runs 3 frames.
    while (!engine::timeReached(stepped, seconds)) {
        step(dt);
        stepped += dt;
        ++frames;
    }
    return frames;
}

bool runUntil(const std::function<bool()>& predicate, int frameLimit, float dt) {
    if (predicate()) return true;
    for (int i = 0; i < frameLimit; ++i) {
        step(dt);
        if (predicate()) return true;
    }
    return false;
}

}  // namespace testsupport
