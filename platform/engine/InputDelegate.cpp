/*
 * Keeps a touch and a keypad listener in step with two flags and a node: each listener exists only
 * while its flag is set and there is a node. The setters record the new state and call an update
 * method that creates or drops the listener, so flags and node can be set in any order.
 */
#include "platform/engine/InputDelegate.h"

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"

namespace engine {

InputDelegate::~InputDelegate() {
    dropTouchListener();
    dropKeypadListener();
}

void InputDelegate::setInputNode(Node* node) {
    if (node == node_) return;
    // The listeners are registered for the old node, and the update methods leave an existing
    // listener alone, so both must go before new ones can be made for the new node.
    dropTouchListener();
    dropKeypadListener();
    node_ = node;
    updateTouchListener();
    updateKeypadListener();
}

void InputDelegate::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    updateTouchListener();
}

void InputDelegate::setSwallowsTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void InputDelegate::setKeypadEnabled(bool enabled) {
    keypadEnabled_ = enabled;
    updateKeypadListener();
}

void InputDelegate::updateTouchListener() {
    if (!touchEnabled_ || !node_) {
        dropTouchListener();
        return;
    }
    if (touchListener_) return;
    touchListener_ = EventListenerTouchOneByOne::createForwardingTo(this);
    touchListener_->retain();
    touchListener_->setSwallowTouches(swallowTouches_);
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(touchListener_, node_);
}

void InputDelegate::updateKeypadListener() {
    if (!keypadEnabled_ || !node_) {
        dropKeypadListener();
        return;
    }
    if (keypadListener_) return;
    keypadListener_ = EventListenerKeyboard::create();
    keypadListener_->retain();
    keypadListener_->onKeyReleased = [this](KeyCode code, Event* e) { onKeyReleased(code, e); };
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(keypadListener_, node_);
}

void InputDelegate::dropTouchListener() {
    if (!touchListener_) return;
    EventDispatcher::shared().removeEventListener(touchListener_);
    // Another holder may keep the listener alive past the release below, so its way back to this
    // object is cut first.
    touchListener_->clearCallbacks();
    safeRelease(touchListener_);
}

void InputDelegate::dropKeypadListener() {
    if (!keypadListener_) return;
    EventDispatcher::shared().removeEventListener(keypadListener_);
    keypadListener_->onKeyReleased = nullptr;
    safeRelease(keypadListener_);
}

}  // namespace engine
