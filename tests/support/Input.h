#pragma once
// Touch and key injection for tests, through the engine's real input path: each call reports
// the input to the engine's input queue and steps one frame, so the input has been delivered
// (frame step 1) when the call returns. Touch points are view coordinates: window pixels, y
// down. With the standard 1364 × 768 window, view (x, y) is world (x, 768 − y).
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Geometry.h"

namespace engine {
class Node;
namespace ui {
class FloatSlider;
class Slider;
}  // namespace ui
}  // namespace engine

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

// Typing on the keyboard into the text field attached to the input method (dropped when none
// is): the text (UTF-8; "\n" is the done key) and the delete key.
void typeText(const std::string& utf8);
void typeDelete();

// A finger put down on the slider at the position of the percent (or value) and lifted again:
// the slider raises its event as for any touch that changes it.
void slideTo(engine::ui::Slider* slider, int percent);
void slideTo(engine::ui::FloatSlider* slider, float value);

// A drag that starts at the node's centre and moves by the view distance (pixels, y down) in
// equal moves (at least 1), then ends: one frame per phase.
void dragFrom(const engine::Node* node, const engine::Vec2& viewDelta, int moves = 4);

// World point to view point through the director's view.
engine::Vec2 viewPoint(const engine::Vec2& world);
// The view point of the centre of a node's content rectangle.
engine::Vec2 viewCentreOf(const engine::Node* node);

}  // namespace testsupport
