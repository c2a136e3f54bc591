#pragma once
// Frame stepping for tests: each frame is one full director frame (input, scheduler tick,
// scene switch, draw, pool drain) with a chosen dt of scaled-before time.
#include <functional>

namespace testsupport {

constexpr float kFrame = 1.0f / 30.0f;

// One frame.
void step(float dt = kFrame);
// Frames of dt until at least the given seconds have been stepped; returns the frame count.
int advance(double seconds, float dt = kFrame);
// Steps until the predicate holds (checked before the first frame and after each one), at
// most frameLimit frames; returns whether it held.
bool runUntil(const std::function<bool()>& predicate, int frameLimit = 300, float dt = kFrame);

}  // namespace testsupport
