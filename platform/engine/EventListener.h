#pragma once
// Listeners of input events, registered with the event dispatcher either for a node (at the
// node's scene-graph priority: the node drawn on top hears first) or at a fixed priority.
// The single-touch listener follows one touch at a time: its began callback claims the touch
// by returning true, and only a claimer hears that touch's moves, end and cancel; a
// swallowing claimer keeps the touch from every listener after it. The keyboard listener
// hears key presses and releases.
//
// Callbacks are plain members: set them before or after registering. A listener is
// registered with one dispatcher entry at a time and is retained by it while registered.
#include <functional>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {

class EventDispatcher;
class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }

    // A disabled listener hears nothing until it is enabled again.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Paused while its node is off stage (the dispatcher keeps this up to date).
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener; null for a fixed-priority one.
    Node* getSceneGraphNode() const { return node_; }
    // 0 for a scene-graph listener.
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();
    // A listener whose callbacks call the handler's onTouchBegan, onTouchMoved, onTouchEnded
    // and onTouchCancelled (Touch*, Event*). The handler must outlive the listener's
    // registration: call clearCallbacks() when it goes.
    template <class Handler>
    static EventListenerTouchOneByOne* createForwardingTo(Handler* handler) {
        EventListenerTouchOneByOne* l = create();
        l->onTouchBegan = [handler](Touch* t, Event* e) { return handler->onTouchBegan(t, e); };
        l->onTouchMoved = [handler](Touch* t, Event* e) { handler->onTouchMoved(t, e); };
        l->onTouchEnded = [handler](Touch* t, Event* e) { handler->onTouchEnded(t, e); };
        l->onTouchCancelled = [handler](Touch* t, Event* e) { handler->onTouchCancelled(t, e); };
        return l;
    }
    ~EventListenerTouchOneByOne() override;

    void clearCallbacks();

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    // Without a began callback the listener claims nothing.
    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

    // The touches this listener claimed and that have not ended yet (retained).
    const std::vector<Touch*>& getClaimedTouches() const { return claimed_; }
    bool hasClaimed(const Touch* touch) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    void claim(Touch* touch);
    void unclaim(Touch* touch);
    void unclaimAll();

    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    using KeyCallback = std::function<void(KeyCode, Event*)>;

    static EventListenerKeyboard* create();

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
