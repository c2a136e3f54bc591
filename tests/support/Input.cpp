#include "tests/support/Input.h"

#include "platform/engine/Director.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Node.h"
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

engine::Vec2 viewPoint(const engine::Vec2& world) {
    return engine::Director::shared().convertWorldToView(world);
}

engine::Vec2 viewCentreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return viewPoint(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

}  // namespace testsupport
