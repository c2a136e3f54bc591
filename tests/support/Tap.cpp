/*
 * Puts a finger on a node the way real input arrives, and explains in words why a touch cannot
 * land. A tap first asks whyNotTappable, then queues the start and end of a touch and runs one
 * frame that handles both. A callback queued between them checks that the widget itself claimed
 * the touch, which catches takers the advance check does not know. touch sends a single phase
 * without those checks, for gestures a test puts together itself.
 */
#include "tests/support/Tap.h"

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"
#include "platform/engine/ui/Widget.h"
#include "tests/support/Frames.h"
#include "tests/support/Input.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/NodeState.h"

namespace testsupport {
namespace {

// The centre is taken in the node's own space and then converted, so a 200 by 80 node is probed at
// its local (100, 40) wherever its parents place it. This point is for the checks; the touches
// themselves go to viewCentreOf.
engine::Vec2 worldCentreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::string quoted(const engine::Node* node) {
    return node ? "\"" + node->getName() + "\"" : std::string("a listener without a node");
}

// The first widget before this one in delivery order that would claim a touch at the point and
// keep it from the widgets after it.
const engine::ui::Widget* coveringWidget(const engine::ui::Widget* widget, const engine::Vec2& point,
                                         bool& listed) {
    // There are three outcomes: a covering widget is returned, null with listed true means the
    // widget's own turn came first, and null with listed false means its listener was not in the
    // list at all.
    listed = false;
    for (engine::EventListener* l :
         engine::EventDispatcher::shared().deliveryOrder(engine::EventListener::Type::TouchOneByOne)) {
        if (l == widget->getTouchListener()) {
            listed = true;
            return nullptr;
        }
        const auto* other = dynamic_cast<const engine::ui::Widget*>(l->getSceneGraphNode());
        // The listener must be the widget's own touch listener, since acceptsTouchAt says nothing
        // about others attached to the same node. One that does not swallow touches lets them
        // through and so covers nothing.
        if (other && other->getTouchListener() == l && other->acceptsTouchAt(point) &&
            static_cast<engine::EventListenerTouchOneByOne*>(l)->isSwallowTouches()) {
            return other;
        }
    }
    return nullptr;
}

// Who holds the touch: the nodes of the listeners that claimed it.
std::string claimersOf(const engine::Touch* touch) {
    std::string out;
    for (engine::EventListener* l : engine::EventDispatcher::shared().getListeners()) {
        // The type has to be checked before the cast below, because this list holds listeners of
        // other types too.
        if (l->getType() != engine::EventListener::Type::TouchOneByOne) continue;
        if (!static_cast<engine::EventListenerTouchOneByOne*>(l)->hasClaimed(touch)) continue;
        out += (out.empty() ? "" : ", ") + quoted(l->getSceneGraphNode());
    }
    return out.empty() ? "nobody" : out;
}

}  // namespace

// An empty result means the node can be tapped. A visible node that is not a widget passes at
// once, as it has no enabled or touch state to ask about.
std::string whyNotTappable(const engine::Node* node) {
    if (!node) return "missing";
    if (!isEffectivelyVisible(node)) return "hidden";
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    if (!widget) return std::string();
    if (!widget->isEnabled()) return "disabled";
    if (!widget->isTouchEnabled()) return "not touch-enabled";
    const engine::Vec2 point = worldCentreOf(widget);
    if (!widget->isClippingParentContainsPoint(point)) return "clipped away";
    bool listed = false;
    if (const engine::ui::Widget* over = coveringWidget(widget, point, listed)) {
        return "covered by " + quoted(over);
    }
    // listed is also false for a covered widget, so this question is only meaningful after the
    // covered case has returned.
    if (!listed) return "not on the stage";
    return std::string();
}

bool tap(engine::Node* node) {
    const std::string why = whyNotTappable(node);
    if (!why.empty()) {
        ADD_FAILURE() << "tap: " << (node ? quoted(node) : std::string("node")) << " is " << why;
        return false;
    }
    // A handler may remove the node from the scene during the frame. The guard keeps it alive for
    // the callback and for the message after the step.
    engine::RefGuard keep(node);
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    const engine::Vec2 centre = viewCentreOf(node);
    // Starts as true because a node that is not a widget gets no claim check and counts as tapped.
    bool claimed = true;
    std::string claimers;
    engine::InputQueue::touchBegan(0, centre);
    // The callback captures locals by reference. That holds because the step below runs it before
    // this function returns.
    if (widget) {
        // Runs between the began and the end, in the same frame.
        engine::Director::shared().postInput([&] {
            const engine::Touch* touch = engine::InputQueue::activeTouch(0);
            engine::EventListenerTouchOneByOne* listener = widget->getTouchListener();
            claimed = touch && listener && listener->hasClaimed(touch);
            // The claimers are noted now, while the touch is active; after the frame there would
            // be no touch left to ask about.
            if (!claimed) claimers = touch ? claimersOf(touch) : "nobody (the touch ended)";
        });
    }
    engine::InputQueue::touchEnded(0, centre);
    step();
    if (!claimed) {
        ADD_FAILURE() << "tap: " << quoted(node) << " did not receive the touch; claimed by " << claimers;
    }
    return claimed;
}

bool tap(const std::string& name) {
    engine::Node* node = findByName(name);
    if (!node) {
        ADD_FAILURE() << "tap: no node named \"" << name << "\"";
        return false;
    }
    return tap(node);
}

// Each call runs its own frame, so a press, move and release take three. The point is the centre
// of the node given, so a drag is Began on one node and Moved and Ended on another, all with the
// same id.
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
