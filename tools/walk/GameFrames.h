#pragma once
// The game's frames as a walk runs them, on the main thread: frames of 1/30 s, the remote's keys
// delivered as the device delivers them, and the answers of the network awaited with frames of
// no time, so that a walk meets the same screens however busy the machine is.
#include "tools/walk/RemoteWalker.h"

namespace engine {
class Node;
}

namespace clubsim::walk {

constexpr float kFrame = 1.0f / 30.0f;
// How long settle waits in real time before it gives up: only a hang reaches it.
constexpr int kSettleLimitSeconds = 60;

// One frame of dt.
void frame(float dt = kFrame);
// Frames of dt until the seconds have passed.
void wait(double seconds, float dt = kFrame);
// Lets every request in flight be answered and handled, with frames of no time; false when
// requests were still out after kSettleLimitSeconds.
bool settle();
// Frames until the scene is the engine's running scene (at most 10), then one more.
void untilRunning(engine::Node* scene);
// The remote's key released (the D-pad's codes, Back, Menu), then one frame.
void pressKey(WalkKey key);
// Whether the overlay's loading panel shows.
bool loadingShown();

}  // namespace clubsim::walk
