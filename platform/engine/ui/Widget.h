#pragma once
// The base of the UI widgets: a node that reacts to touches through its own single-touch
// listener (at its scene-graph priority, so the widget drawn on top hears first) and reports
// them to a touch-event callback (sender, type) and, for a completed press, to a click
// callback.
//
// A touch is the widget's when it begins on it: the point lies inside the content rectangle
// (world space), the widget and all its ancestors are visible, the widget is enabled and
// touch-enabled, and every clipping ancestor contains the point too. The widget is then
// highlighted and reports Began. Each move reports Moved and keeps the highlight on while
// the touch is inside (by the same test) and off while it is outside. The end of a touch
// that is highlighted (inside) clears the highlight and reports Ended, then the click; the
// end of a touch outside reports Cancelled. A cancelled touch reports Cancelled.
//
// Widgets swallow the touches they claim by default (setSwallowTouches(false) lets the
// touch go on to the listeners behind, for example a list under a row button). Only plain
// containers and displays start with touches off; buttons, sliders, text fields and scroll
// views turn them on.
//
// The touch handlers are public so that code may deliver a phase directly, for example an
// end with a blank touch to press a highlighted button without a finger (the simulated press:
// setHighlighted(true), then onTouchEnded(Touch::createBlank(), nullptr)). A disabled widget
// reports nothing: a touch that began before it was disabled, and a simulated press on it,
// only clear the highlight.
//
// clone() copies a widget subtree: docs/engine-widgets.md lists what is copied.
#include <functional>
#include <string>

#include "platform/engine/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

class Widget : public Node {
public:
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // Each replaces the callback set before; an empty function removes it.
    void addTouchEventListener(TouchEventCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    bool hasTouchEventListener() const { return static_cast<bool>(touchCallback_); }

    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget claims no touch.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    virtual bool isHighlighted() const { return highlighted_; }
    virtual void setSwallowTouches(bool swallow);
    virtual bool isSwallowTouches() const { return swallowTouches_; }
    // Containers that clip their children (Layout) answer true; a clipping ancestor must
    // contain a touch point for a widget below it to be hit.
    virtual bool isClippingEnabled() const { return false; }
    // Mirroring of what the widget shows (its picture or text), recorded in its draw entries.
    virtual void setFlippedX(bool flipped) { flippedX_ = flipped; }
    virtual bool isFlippedX() const { return flippedX_; }
    virtual void setFlippedY(bool flipped) { flippedY_ = flipped; }
    virtual bool isFlippedY() const { return flippedY_; }

    // A copy of the widget and its subtree (autoreleased, no parent): the same classes,
    // properties, names, tags and children. Callbacks, running actions, schedules and user
    // data are not copied: callers set their handlers again.
    Widget* clone() const;

    // The world point lies inside the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Every clipping ancestor contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The widget and all its ancestors are visible.
    bool isVisibleInTree() const;
    // The full test a touch beginning at the world point must pass to be claimed.
    bool acceptsTouchAt(const Vec2& worldPoint) const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // World locations of the current or last press.
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

protected:
    Widget() = default;

    // Calls the touch-event callback, then (for Ended) the click callback. The widget stays
    // alive while they run even if a callback removes it.
    void reportTouch(TouchEventType type);

    // Cloning: a new instance of the same class, then copyProperties on it, then
    // copyClonedChildren. A subclass copies its own properties and then calls its base's
    // copyProperties, which sets the node's geometry (so a copied content size wins over a
    // size that a copied picture set).
    virtual Widget* createCloneInstance() const;
    virtual void copyProperties(const Widget* source);
    // Clones every child of the source that is not internal into this widget.
    virtual void copyClonedChildren(const Widget* source);
    // Children the widget makes itself (a title label, a text's label, an inner container):
    // they are not cloned as children; copyProperties copies their state.
    virtual bool isInternalChild(const Node* child) const { return false; }

private:
    void dropListener();

    TouchEventCallback touchCallback_;
    ClickCallback clickCallback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool swallowTouches_ = true;
    bool flippedX_ = false;
    bool flippedY_ = false;
    Vec2 touchBegan_;
    Vec2 touchMoved_;
    Vec2 touchEnded_;
    EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace ui
}  // namespace engine
