#pragma once
// Hands input events to listeners in priority order. One per process (shared()); a test
// reset (Runtime::resetAll) drops every listener.
//
// Order of delivery:
//  1. fixed-priority listeners with a negative priority, lowest first;
//  2. scene-graph listeners, by the drawing order of their nodes, the node drawn last (on
//     top) first: the notification node's subtree before the running scene's, children drawn
//     above their parent before it. Listeners of one node hear in registration order;
//  3. fixed-priority listeners with a positive priority, lowest first.
// Equal fixed priorities hear in registration order. Priority 0 is the scene graph's and is
// refused for fixed listeners.
//
// Only the running scene's tree and the notification node's tree are walked, so a node
// elsewhere (a covered scene, a detached node, the scenes inside a running transition) hears
// nothing. A scene-graph listener is paused while its node is off stage and removed when its
// node is destroyed. A listener removed during a delivery hears nothing more; one added
// during a delivery first hears the next event.
//
// Touches: for a began touch each single-touch listener's began callback is asked in order;
// true claims the touch, and a claimer that swallows keeps the touch from every listener
// after it. Moves, ends and cancels go, in the same order, only to the listeners that claimed
// the touch (a swallowing claimer again stops the touch there); an end or cancel ends the
// claim. A listener that stops the event's propagation ends the delivery of that event.
#include <unordered_map>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Node.h"

namespace engine {

class EventDispatcher : private NodeObserver {
public:
    static EventDispatcher& shared();

    // Refused with a log line: null arguments, a listener already registered, priority 0.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Unknown or already removed listeners are ignored.
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // Registered listeners, in registration order.
    const std::vector<EventListener*>& getListeners() const { return listeners_; }
    size_t listenerCount() const { return listeners_.size(); }
    bool hasListenersFor(const Node* node) const;
    // The listeners an event of the type would reach now, in delivery order.
    std::vector<EventListener*> deliveryOrder(EventListener::Type type) const;

    void dispatchTouchEvent(EventTouch& event);
    void dispatchKeyboardEvent(EventKeyboard& event);

    void reset();

private:
    EventDispatcher();
    ~EventDispatcher() override = default;

    bool registerListener(EventListener* listener);
    void detach(EventListener* listener);
    void deliverTouches(EventTouch& event);
    // Draw order index of every node in the running scene's and the notification node's
    // trees (walked only when a scene-graph listener exists).
    std::unordered_map<const Node*, size_t> drawOrder() const;
    // Calls into a listener with the listener and its node kept alive.
    template <typename F>
    void call(EventListener* listener, Event& event, F&& f);

    void onNodeEnter(Node* node) override;
    void onNodeExit(Node* node) override;
    void onNodeDestroyed(Node* node) override;

    std::vector<EventListener*> listeners_;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
};

}  // namespace engine
