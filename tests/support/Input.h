#pragma once
// Touch and key injection for tests, through the engine's real input path: each call reports
// the input to the engine's input queue and steps one frame, so the input has been delivered
// (frame step 1) when the call returns. Touch points are view coordinates: window pixels, y
// down. With the standard 1364 × 768 window, view (x, y) is world (x, 768 − y).
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Geometry.h"

namespace engine {
class Node;
}

namespace testsupport {

void touchBegan(const engine::Vec2& view, int id = 0);
void touchMoved(const engine::Vec2& view, int id = 0);
void touchEnded(const engine::Vec2& view, int id = 0);
void touchCancelled(const engine::Vec2& view, int id = 0);

// Began at the first point, a move to each later point, ended at the last: one frame each.
void drag(const std::vector<engine::Vec2>& path, int id = 0);
// The points of a straight drag from one view point to another in equal moves (moves ≥ 1):
// the start, then each move's end.
std::vector<engine::Vec2> straightPath(const engine::Vec2& from, const engine::Vec2& to, int moves);

void keyPressed(engine::KeyCode code);
void keyReleased(engine::KeyCode code);
// Pressed, then released in the next frame.
void keyPress(engine::KeyCode code);

// World point to view point through the director's view.
engine::Vec2 viewPoint(const engine::Vec2& world);
// The view point of the centre of a node's content rectangle.
engine::Vec2 viewCentreOf(const engine::Node* node);

}  // namespace testsupport
