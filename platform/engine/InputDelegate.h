#pragma once
// The input side of a screen: owns the touch and keypad listeners of one node (the screen
// itself, bound with setInputNode) and forwards their events to virtual handlers. Screens
// take it as their second base next to the scene. Each switch registers or removes its
// listener at the node's scene-graph priority, so the listeners also pause while the node is
// off stage; the screen base turns the keypad on when it enters and off when it exits.
//
// Keys: only releases are forwarded (onKeyReleased); presses are ignored. The accelerometer
// switch is only recorded: the headless engine has no accelerometer and delivers no
// acceleration events.
#include "platform/engine/Event.h"

namespace engine {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class Touch;

class InputDelegate {
public:
    InputDelegate() = default;
    virtual ~InputDelegate();
    InputDelegate(const InputDelegate&) = delete;
    InputDelegate& operator=(const InputDelegate&) = delete;

    // The node the listeners belong to; switches turned on before it is bound take effect
    // when it is. Rebinding moves the listeners to the new node.
    void setInputNode(Node* node);
    Node* getInputNode() const { return node_; }

    // A single-touch listener forwarding to the touch handlers below.
    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return touchEnabled_; }
    // Whether that listener swallows the touches it claims (off by default).
    virtual void setSwallowsTouches(bool swallow);
    virtual bool isSwallowsTouches() const { return swallowTouches_; }

    virtual void setKeypadEnabled(bool enabled);
    virtual bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    virtual bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    // The began handler claims the touch by returning true (the default claims nothing).
    virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void onTouchMoved(Touch* touch, Event* event) {}
    virtual void onTouchEnded(Touch* touch, Event* event) {}
    virtual void onTouchCancelled(Touch* touch, Event* event) {}
    // A key was released: the key code and the keyboard event.
    virtual void onKeyReleased(KeyCode code, Event* event) {}

    // The registered listeners, or null.
    EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }
    EventListenerKeyboard* getKeypadListener() const { return keypadListener_; }

private:
    void updateTouchListener();
    void updateKeypadListener();
    void dropTouchListener();
    void dropKeypadListener();

    Node* node_ = nullptr;
    bool touchEnabled_ = false;
    bool swallowTouches_ = false;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    EventListenerKeyboard* keypadListener_ = nullptr;
};

}  // namespace engine
