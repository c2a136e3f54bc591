/*
 * Decides which listeners hear an input event, in what order, and calls them. Registration fills
 * listeners_, which keeps registration order and holds one reference per entry, and byNode_, which
 * indexes the scene-graph listeners by node; both have to change together. A dispatch builds a
 * sorted list with deliveryOrder, holds it in a Snapshot and rechecks each listener's flags before
 * calling it, because callbacks may add, remove, pause or disable listeners. Node notifications
 * set the paused flags and drop the listeners of a destroyed node.
 */
#include "platform/engine/EventDispatcher.h"

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/ui/ScrollView.h"

namespace engine {
namespace {

// In-order walk matching Node::visit: children below z 0, the node, the other children.
void numberTree(const Node* node, std::unordered_map<const Node*, size_t>& order) {
    if (const auto* scroll = dynamic_cast<const ui::ScrollView*>(node)) {
        // A scroll view lists its inner container's children as its own; the container itself
        // (its only real child) is drawn after the view.
        order.emplace(node, order.size());
        numberTree(scroll->getInnerContainer(), order);
        return;
    }
    // The walk stops its first loop at the first child with z 0 or more, so it counts on children
    // being sorted by local z. With children at z -1, 0 and 2 and an empty map, the z -1 child
    // gets index 0, the node 1 and the other two 2 and 3.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberTree(children[i], order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberTree(children[i], order);
}

// Keeps the listeners of a delivery alive and releases them afterwards.
class Snapshot {
public:
    explicit Snapshot(std::vector<EventListener*> listeners) : listeners_(std::move(listeners)) {
        for (EventListener* l : listeners_) l->retain();
    }
    ~Snapshot() {
        for (EventListener* l : listeners_) l->release();
    }
    // A copy would release the same listeners a second time without having retained them.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const std::vector<EventListener*>& get() const { return listeners_; }

private:
    std::vector<EventListener*> listeners_;
};

}  // namespace

EventDispatcher& EventDispatcher::shared() {
    // Never destroyed: nodes destroyed during static destruction still tell it.
    static EventDispatcher* dispatcher = [] {
        // The initialiser runs once, so the reset hook is registered once, together with the
        // instance it captures.
        auto* d = new EventDispatcher();
        Runtime::onReset([d] { d->reset(); });
        return d;
    }();
    return *dispatcher;
}

EventDispatcher::EventDispatcher() {
    // From here on, entering, leaving and destroying a node reaches the onNode methods below.
    Node::addObserver(this);
}

// Shared first step of both add methods. They set the node, priority and pause fields only after
// it returns true, so refusing an already registered listener leaves its current registration as
// it was.
bool EventDispatcher::registerListener(EventListener* listener) {
    if (!listener) {
        log("EventDispatcher: null listener ignored");
        return false;
    }
    if (listener->registered_) {
        log("EventDispatcher: listener already registered");
        return false;
    }
    // This reference is given back by detach or, when the listener's node is destroyed, by
    // onNodeDestroyed.
    listener->retain();
    listener->registered_ = true;
    listeners_.push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: scene-graph listener without a node ignored");
        return;
    }
    if (!registerListener(listener)) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A node that is not running yet gets a paused listener, which onNodeEnter wakes later. The
    // node is not retained here; onNodeDestroyed clears the pointer.
    listener->paused_ = !node->isRunning();
    byNode_[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is the scene graph's; listener ignored");
        return;
    }
    if (!registerListener(listener)) return;
    // A listener can be registered again after serving a node, and detach leaves its old priority
    // and pause flag in place, so all three fields are set here.
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    listener->paused_ = false;
}

// Undoes a registration apart from the listeners_ entry, which the caller must already have taken
// out. The release comes last because it may destroy the listener.
void EventDispatcher::detach(EventListener* listener) {
    listener->registered_ = false;
    if (listener->type_ == EventListener::Type::TouchOneByOne) {
        // Open claims are dropped, so a listener that is registered again does not hear the rest
        // of touches from its earlier registration.
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    }
    if (listener->node_) {
        auto it = byNode_.find(listener->node_);
        if (it != byNode_.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            // Empty lists are erased because hasListenersFor and drawOrder take the mere presence
            // of an entry to mean that listeners exist.
            if (list.empty()) byNode_.erase(it);
        }
        listener->node_ = nullptr;
    }
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // The entry is erased before detach gives back the reference, so listeners_ does not point at
    // a destroyed listener.
    listeners_.erase(it);
    detach(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    // A copy is walked because each removal edits the list in byNode_ and the last one erases it.
    // Only listeners of this very node go; those of its children stay.
    const std::vector<EventListener*> doomed = it->second;
    for (EventListener* listener : doomed) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    // After the swap listeners_ is already empty while the listeners are being released, so code
    // run by a release does not meet half-removed entries.
    all.swap(listeners_);
    for (EventListener* listener : all) detach(listener);
    byNode_.clear();
}

bool EventDispatcher::hasListenersFor(const Node* node) const {
    return byNode_.count(node) != 0;
}

std::unordered_map<const Node*, size_t> EventDispatcher::drawOrder() const {
    std::unordered_map<const Node*, size_t> order;
    if (byNode_.empty()) return order;
    const Director& director = Director::shared();
    // The overlay is numbered after the running scene, so its nodes get the higher indices and,
    // since deliveryOrder sorts downwards, hear first.
    if (const Scene* running = director.getRunningScene()) numberTree(running, order);
    if (const Node* overlay = director.getNotificationNode()) numberTree(overlay, order);
    return order;
}

// Splits the eligible listeners into three groups, sorts each and joins them. Fixed priorities 3,
// -1 and -5 plus nodes with draw indices 2 and 7 give the order -5, -1, node 7, node 2, 3.
std::vector<EventListener*> EventDispatcher::deliveryOrder(EventListener::Type type) const {
    std::vector<EventListener*> before;
    std::vector<std::pair<size_t, EventListener*>> graph;
    std::vector<EventListener*> after;
    const auto order = drawOrder();
    for (EventListener* l : listeners_) {
        if (l->type_ != type || !l->enabled_ || l->paused_) continue;
        if (l->node_) {
            auto it = order.find(l->node_);
            // A node missing from the walk is in neither tree, so its listener is left out even
            // when it is not paused.
            if (it != order.end()) graph.emplace_back(it->second, l);
        } else if (l->fixedPriority_ < 0) {
            before.push_back(l);
        } else {
            after.push_back(l);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // The sorts must be stable: listeners_ is in registration order, and that order decides
    // between equal priorities and between listeners of one node.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    std::stable_sort(graph.begin(), graph.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<EventListener*> out = before;
    for (const auto& entry : graph) out.push_back(entry.second);
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

template <typename F>
void EventDispatcher::call(EventListener* listener, Event& event, F&& f) {
    // The node is read once, up front, because the callback may remove the listener and so clear
    // node_. It is null for a fixed-priority listener, whose event then has no current target. The
    // listener itself is kept alive by the caller's Snapshot.
    Node* node = listener->node_;
    RefGuard keepNode(node);
    event.setCurrentTarget(node);
    f();
    event.setCurrentTarget(nullptr);
}

// Delivers the event and, for an end or cancel, clears what claims remain on its touches. This
// also covers listeners that were not reached because the event was stopped.
void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
    const EventTouch::EventCode code = event.getEventCode();
    deliverTouches(event);
    if (code == EventTouch::EventCode::Began || code == EventTouch::EventCode::Moved) return;
    // Claims held by listeners that were paused or disabled meanwhile end here too.
    for (EventListener* l : listeners_) {
        if (l->type_ != EventListener::Type::TouchOneByOne) continue;
        for (Touch* touch : event.getTouches()) static_cast<EventListenerTouchOneByOne*>(l)->unclaim(touch);
    }
}

void EventDispatcher::deliverTouches(EventTouch& event) {
    // One snapshot serves all touches of the event, so a listener added by a callback for the
    // first touch is not asked about the second either.
    const Snapshot snapshot(deliveryOrder(EventListener::Type::TouchOneByOne));
    const EventTouch::EventCode code = event.getEventCode();
    for (Touch* touch : event.getTouches()) {
        // Ending a claim releases the touch, yet it is still passed to the callback and to later
        // listeners.
        RefGuard keepTouch(touch);
        for (EventListener* base : snapshot.get()) {
            // Removed, disabled or sent off stage by an earlier listener of this delivery.
            if (!base->registered_ || !base->enabled_ || base->paused_) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            bool stopHere = false;
            if (code == EventTouch::EventCode::Began) {
                if (!listener->onTouchBegan) continue;
                // A copy: the callback may replace itself.
                const EventListenerTouchOneByOne::BeganCallback began = listener->onTouchBegan;
                bool claimed = false;
                call(listener, event, [&] { claimed = began(touch, &event); });
                // The callback may have removed its own listener. Claiming then would retain the
                // touch after detach had already cleared the claims.
                if (claimed && listener->registered_) listener->claim(touch);
                // The swallow flag is read after the callback, so a change made inside it counts
                // for this touch.
                stopHere = claimed && listener->swallow_;
            } else {
                if (!listener->hasClaimed(touch)) continue;
                const bool ends = code != EventTouch::EventCode::Moved;
                // The claim ends before the callback, so a listener may start over from it.
                if (ends) listener->unclaim(touch);
                const EventListenerTouchOneByOne::TouchCallback* callback =
                    code == EventTouch::EventCode::Moved   ? &listener->onTouchMoved
                    : code == EventTouch::EventCode::Ended ? &listener->onTouchEnded
                                                           : &listener->onTouchCancelled;
                if (*callback) {
                    // A copy: the callback may replace itself.
                    const EventListenerTouchOneByOne::TouchCallback run = *callback;
                    call(listener, event, [&] { run(touch, &event); });
                }
                // A swallowing claimer stops the touch here even when it has no callback for this
                // event code.
                stopHere = listener->swallow_;
            }
            // A stopped event ends delivery for its remaining touches too, whereas swallowing only
            // moves on to the next touch. With touches A and B, swallowing A still lets B be
            // offered to all listeners in the snapshot.
            if (event.isStopped()) return;
            if (stopHere) break;
        }
    }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard& event) {
    const Snapshot snapshot(deliveryOrder(EventListener::Type::Keyboard));
    for (EventListener* base : snapshot.get()) {
        if (!base->registered_ || !base->enabled_ || base->paused_) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        // The callback is copied before the call, so replacing or clearing the member from inside
        // it does not destroy the running function.
        const EventListenerKeyboard::KeyCallback run =
            event.isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (run) call(listener, event, [&] { run(event.getKeyCode(), &event); });
        if (event.isStopped()) return;
    }
}

void EventDispatcher::onNodeEnter(Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    // Only the pause flag changes; a listener switched off with setEnabled stays off when its node
    // enters.
    for (EventListener* l : it->second) l->paused_ = false;
}

void EventDispatcher::onNodeExit(Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    // Dispatch loops read this flag before each call, so leaving the stage in a callback silences
    // the node's later listeners in the same delivery.
    for (EventListener* l : it->second) l->paused_ = true;
}

// Does the work of detach and the listeners_ removal itself, leaving the byNode_ entry whole until
// the end, where it is erased in one go.
void EventDispatcher::onNodeDestroyed(Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    const std::vector<EventListener*> doomed = it->second;
    for (EventListener* l : doomed) {
        // The node is going: the listener must not keep it alive during a delivery.
        l->node_ = nullptr;
        auto pos = std::find(listeners_.begin(), listeners_.end(), l);
        if (pos != listeners_.end()) listeners_.erase(pos);
        l->registered_ = false;
        if (l->type_ == EventListener::Type::TouchOneByOne) {
            static_cast<EventListenerTouchOneByOne*>(l)->unclaimAll();
        }
        l->release();
    }
    // Erasing by key does not depend on the iterator found above still being valid after the
    // releases.
    byNode_.erase(node);
}

void EventDispatcher::reset() {
    // The node observer registration stays, so the dispatcher goes on working after a reset.
    removeAllEventListeners();
}

}  // namespace engine
