/*
 * Turns test input into engine input: a call puts events into the input queue and then steps a
 * frame so that they are handled before it returns. Gestures are built from the single events,
 * with dragFrom going through straightPath and drag. Positions taken from nodes and sliders pass
 * from node space to world space to view space before they are queued.
 */
#include "tests/support/Input.h"

#include "platform/engine/Director.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Slider.h"
#include "tests/support/Frames.h"

namespace testsupport {

void touchBegan(const engine::Vec2& view, int id) {
    engine::InputQueue::touchBegan(id, view);
    step();
}

void touchMoved(const engine::Vec2& view, int id) {
    engine::InputQueue::touchMoved(id, view);
    step();
}

void touchEnded(const engine::Vec2& view, int id) {
    engine::InputQueue::touchEnded(id, view);
    step();
}

void touchCancelled(const engine::Vec2& view, int id) {
    engine::InputQueue::touchCancelled(id, view);
    step();
}

// A path of one point becomes a tap of two frames. Three points take four frames, since the last
// one is sent as a move and again as the end.
void drag(const std::vector<engine::Vec2>& path, int id) {
    if (path.empty()) return;
    touchBegan(path.front(), id);
    for (size_t i = 1; i < path.size(); ++i) touchMoved(path[i], id);
    touchEnded(path.back(), id);
}

std::vector<engine::Vec2> straightPath(const engine::Vec2& from, const engine::Vec2& to, int moves) {
    std::vector<engine::Vec2> path{from};
    if (moves < 1) moves = 1;
    for (int i = 1; i <= moves; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        // The last point is the target itself, so rounding cannot shift the end. From (0, 0) to
        // (100, 0) in 4 moves, x runs 0, 25, 50, 75, 100.
        path.push_back(i == moves ? to : from + (to - from) * f);
    }
    return path;
}

void keyPressed(engine::KeyCode code) {
    engine::InputQueue::keyPressed(code);
    step();
}

void keyReleased(engine::KeyCode code) {
    engine::InputQueue::keyReleased(code);
    step();
}

void keyPress(engine::KeyCode code) {
    keyPressed(code);
    keyReleased(code);
}

void typeText(const std::string& utf8) {
    engine::InputQueue::textInput(utf8);
    step();
}

void typeDelete() {
    engine::InputQueue::deleteBackward();
    step();
}

namespace {

void touchSliderAt(const engine::ui::Slider* slider, float fraction) {
    const engine::Size& size = slider->getContentSize();
    const engine::Vec2 at =
        viewPoint(slider->convertToWorldSpace(engine::Vec2(size.width * fraction, size.height / 2)));
    // Both events are queued before a single step, so press and release share one frame, unlike
    // touchBegan followed by touchEnded.
    engine::InputQueue::touchBegan(0, at);
    engine::InputQueue::touchEnded(0, at);
    step();
}

}  // namespace

void slideTo(engine::ui::Slider* slider, int percent) {
    touchSliderAt(slider, static_cast<float>(percent) / 100.0f);
}

void slideTo(engine::ui::FloatSlider* slider, float value) {
    const float span = slider->getMaximumValue() - slider->getMinimumValue();
    // In a range of 10 to 30 the value 15 gives (15 - 10) / 20 = 0.25. An empty range uses 0,
    // which avoids dividing by zero.
    touchSliderAt(slider, span > 0 ? (value - slider->getMinimumValue()) / span : 0.0f);
}

void dragFrom(const engine::Node* node, const engine::Vec2& viewDelta, int moves) {
    // The start is read once, before the first touch, so the path stays fixed even if the node
    // moves during the drag.
    const engine::Vec2 start = viewCentreOf(node);
    drag(straightPath(start, start + viewDelta, moves));
}

engine::Vec2 viewPoint(const engine::Vec2& world) {
    return engine::Director::shared().convertWorldToView(world);
}

engine::Vec2 viewCentreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return viewPoint(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

}  // namespace testsupport
