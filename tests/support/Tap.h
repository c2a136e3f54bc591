#pragma once
// Pressing things in a test: a touch began and ended at the centre of a node's content
// rectangle, through the real input queue and dispatcher (priorities, swallowing and hit
// tests all apply), delivered in one frame.
//
// A tap fails the test and delivers nothing when the node is missing or hidden (it or an
// ancestor), when a widget is disabled, not touch-enabled or off the stage, when its centre is
// clipped away by a clipping ancestor, or when another widget that would claim and swallow the
// touch lies over it. After delivery it checks that the widget claimed the touch (a screen's
// own touch listener may still take it first) and fails the test, naming the claimer, when it
// did not.
#include <string>

#include "platform/engine/Event.h"

namespace engine {
class Node;
}

namespace testsupport {

// True when the tap reached the node (for a widget: the widget claimed the touch).
bool tap(engine::Node* node);
// The node found by name in the running scene, then the notification node.
bool tap(const std::string& name);
// Why the node cannot be tapped ("hidden", "clipped away", "covered by \"x\"", ...), or empty
// when it can.
std::string whyNotTappable(const engine::Node* node);

// One phase of a touch at the node's centre, delivered in one frame (no checks).
void touch(engine::Node* node, engine::EventTouch::EventCode phase, int id = 0);

}  // namespace testsupport
