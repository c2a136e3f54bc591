#pragma once
// Pressing things in a test: a touch began and ended at the centre of a node's content
// rectangle, through the real input queue and dispatcher (priorities, swallowing and hit
// tests all apply), delivered in one frame. Tapping a missing node, a hidden one (it or an
// ancestor) or a widget that is disabled or not touch-enabled fails the test and delivers
// nothing.
#include <string>

#include "platform/engine/Event.h"

namespace engine {
class Node;
}

namespace testsupport {

// True when the tap was delivered.
bool tap(engine::Node* node);
// The node found by name in the running scene, then the notification node.
bool tap(const std::string& name);
// Why the node cannot be tapped, or empty when it can.
std::string whyNotTappable(const engine::Node* node);

// One phase of a touch at the node's centre, delivered in one frame (no checks).
void touch(engine::Node* node, engine::EventTouch::EventCode phase, int id = 0);

}  // namespace testsupport
