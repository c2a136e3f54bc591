#include "tests/support/Tap.h"

#include <gtest/gtest.h>

#include "platform/engine/InputQueue.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Widget.h"
#include "tests/support/Frames.h"
#include "tests/support/Input.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/NodeState.h"

namespace testsupport {

std::string whyNotTappable(const engine::Node* node) {
    if (!node) return "missing";
    if (!isEffectivelyVisible(node)) return "hidden";
    if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(node)) {
        if (!widget->isEnabled()) return "disabled";
        if (!widget->isTouchEnabled()) return "not touch-enabled";
    }
    return std::string();
}

bool tap(engine::Node* node) {
    const std::string why = whyNotTappable(node);
    if (!why.empty()) {
        ADD_FAILURE() << "tap: " << (node ? "\"" + node->getName() + "\"" : std::string("node")) << " is "
                      << why;
        return false;
    }
    const engine::Vec2 centre = viewCentreOf(node);
    engine::InputQueue::touchBegan(0, centre);
    engine::InputQueue::touchEnded(0, centre);
    step();
    return true;
}

bool tap(const std::string& name) {
    engine::Node* node = findByName(name);
    if (!node) {
        ADD_FAILURE() << "tap: no node named \"" << name << "\"";
        return false;
    }
    return tap(node);
}

void touch(engine::Node* node, engine::EventTouch::EventCode phase, int id) {
    if (!node) {
        ADD_FAILURE() << "touch: missing node";
        return;
    }
    const engine::Vec2 centre = viewCentreOf(node);
    switch (phase) {
        case engine::EventTouch::EventCode::Began:
            engine::InputQueue::touchBegan(id, centre);
            break;
        case engine::EventTouch::EventCode::Moved:
            engine::InputQueue::touchMoved(id, centre);
            break;
        case engine::EventTouch::EventCode::Ended:
            engine::InputQueue::touchEnded(id, centre);
            break;
        case engine::EventTouch::EventCode::Cancelled:
            engine::InputQueue::touchCancelled(id, centre);
            break;
    }
    step();
}

}  // namespace testsupport
