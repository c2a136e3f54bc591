/*
 * Turns the phases forwarded by one touch listener into highlight changes and callback calls, and
 * copies widget subtrees. The highlight flag doubles as the press state: a begin sets it, moves
 * recompute it from the touch position, and the end reads it to choose between Ended and
 * Cancelled. The swallow setting lives in the widget, so it outlasts the listener, which is
 * dropped and rebuilt as touches are switched. Cloning creates an instance, copies properties,
 * then copies children, through virtual steps that subclasses extend.
 */
#include "platform/engine/ui/Widget.h"

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Touch.h"
#include "platform/engine/ui/WidgetClone.h"

namespace engine {
namespace ui {

Widget* Widget::create() {
    auto* w = new Widget();
    return finishCreate(w, w->init());
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Widget::~Widget() {
    dropListener();
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) {
        dropListener();
        return;
    }
    // Enabling twice keeps the registered listener; a second one would deliver each phase twice.
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::createForwardingTo(this);
    listener_->retain();
    listener_->setSwallowTouches(swallowTouches_);
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::dropListener() {
    if (!listener_) return;
    EventDispatcher::shared().removeEventListener(listener_);
    // Cuts the calls back into this widget even if something else still holds a reference to the
    // listener.
    listener_->clearCallbacks();
    safeRelease(listener_);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space makes scale and rotation count: at scale 2, a point 150
    // world units from the left edge of a 100-wide widget maps to 75 and hits.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* p = getParent(); p; p = p->getParent()) {
        const auto* clipper = dynamic_cast<const Widget*>(p);
        // Ancestors that are not widgets or do not clip are passed over, and the walk goes on past
        // a clipper that contains the point, since an outer one may still cut it off.
        if (clipper && clipper->isClippingEnabled() && !clipper->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    return isVisibleInTree() && isEnabled() && isTouchEnabled() && hitTest(worldPoint) &&
           isClippingParentContainsPoint(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    const Vec2 point = touch->getLocation();
    if (!acceptsTouchAt(point)) return false;
    RefGuard keep(this);
    touchBegan_ = point;
    setHighlighted(true);
    reportTouch(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
    RefGuard keep(this);
    if (!isEnabled()) {
        setHighlighted(false);
        return;
    }
    touchMoved_ = touch->getLocation();
    // Leaving and coming back is allowed: off the widget the flag goes false, back on it true
    // again, and a release then still counts as a click.
    setHighlighted(hitTest(touchMoved_) && isClippingParentContainsPoint(touchMoved_));
    reportTouch(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event* event) {
    RefGuard keep(this);
    touchEnded_ = touch->getLocation();
    // Read before the next line clears it. The end point is stored but not tested, so the last
    // begin or move decides.
    const bool inside = isHighlighted();
    setHighlighted(false);
    if (!isEnabled()) return;
    reportTouch(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
    RefGuard keep(this);
    setHighlighted(false);
    if (!isEnabled()) return;
    reportTouch(TouchEventType::Cancelled);
}

void Widget::reportTouch(TouchEventType type) {
    RefGuard keep(this);
    if (touchCallback_) {
        // A copy: the callback may replace itself.
        const TouchEventCallback callback = touchCallback_;
        callback(this, type);
    }
    // Looked up after the touch callback has run, so a click handler set or removed there already
    // applies to this press.
    if (type == TouchEventType::Ended && clickCallback_) {
        const ClickCallback callback = clickCallback_;
        callback(this);
    }
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copyProperties(const Widget* source) {
    copyNodeProperties(this, source);
    setTouchEnabled(source->isTouchEnabled());
    setEnabled(source->isEnabled());
    setHighlighted(source->isHighlighted());
    // The listener that setTouchEnabled may have registered above took this copy's earlier swallow
    // setting; this call updates it as well.
    setSwallowTouches(source->isSwallowTouches());
    setFlippedX(source->isFlippedX());
    setFlippedY(source->isFlippedY());
}

void Widget::copyClonedChildren(const Widget* source) {
    for (Node* child : source->getChildren()) {
        if (source->isInternalChild(child)) continue;
        if (Node* copy = cloneNode(child)) addChild(copy, copy->getLocalZOrder());
    }
}

}  // namespace ui
}  // namespace engine
