#pragma once
// A sprite that the player can touch and drag with a finger, and that sits in a dock (as a rule a
// QvrlDockable) centred in it. Docking it into an occupied dock swaps the two: the occupant moves
// to the dock the draggable came from. The line-up screen builds its player cards on it.
//
// Touch events, each delivered to the callback registered for its id with the draggable itself
// as the argument:
//   1024  a touch begins inside the draggable (also onNormal);
//   1025  each move of the touch while the draggable is draggable (the draggable follows it);
//   1026  the touch ends or is cancelled.
// There is no movement threshold: the first move already moves it and marks the touch a drag. A
// draggable that is not tappable counts as dragged from the touch's start. Touches are not
// swallowed. The touch listener is registered while the draggable is on stage.
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace QuorvelLib {

class QvrlDraggable : public engine::Sprite {
public:
    static constexpr int kEventBegan = 1024;
    static constexpr int kEventMoved = 1025;
    static constexpr int kEventEnded = 1026;
    // The tag of the bouncing move into a dock; a new one stops the one before.
    static constexpr int kDockActionTag = 1024;
    static constexpr float kDockSeconds = 0.3f;

    using EventCallback = std::function<void(engine::Ref* sender)>;

    static QvrlDraggable* create();
    // Null when the picture does not load.
    static QvrlDraggable* create(const std::string& picture);
    // Named "QvrlDraggable".
    QvrlDraggable();
    ~QvrlDraggable() override;

    // The node it is docked in (not owned); null when undocked.
    virtual engine::Node* getCurrentDock() const { return currentDock_; }
    virtual void setCurrentDock(engine::Node* dock) { currentDock_ = dock; }
    // View locations of the last move's touch, now and one move earlier.
    virtual const engine::Vec2& getCrtPoint() const { return crtPoint_; }
    virtual void setCrtPoint(const engine::Vec2& point) { crtPoint_ = point; }
    virtual const engine::Vec2& getPrevPoint() const { return prevPoint_; }
    virtual void setPrevPoint(const engine::Vec2& point) { prevPoint_ = point; }
    // The current touch counts as a drag.
    virtual bool getIsDraged() const { return isDraged_; }
    virtual void setIsDraged(bool dragged) { isDraged_ = dragged; }
    // Moves follow the finger.
    virtual bool getIsDraggable() const { return isDraggable_; }
    virtual void setIsDraggable(bool draggable) { isDraggable_ = draggable; }
    // A touch starts as a tap rather than as a drag.
    virtual bool getIsTappable() const { return isTappable_; }
    virtual void setIsTappable(bool tappable) { isTappable_ = tappable; }

    // Replaces the touch listener by a new one at the draggable's scene-graph priority.
    virtual void registerWithTouchDispatcher();
    // Claims a touch that begins inside the content rectangle of the visible draggable.
    virtual bool ccTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchCancelled(engine::Touch* touch, engine::Event* event);
    engine::EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }

    void onEnter() override;
    void onExit() override;

    // The target (not owned) marks the event as handled; the callback receives the sender. An id
    // registered before is replaced.
    void registerEvent(int id, engine::Ref* target, EventCallback callback);
    // The event is no longer delivered.
    void unregisterEvent(int id);
    // Calls the id's callback when a target is registered for it.
    void excuteEvent(int id, engine::Ref* sender);
    // Fires 1024 (the argument is not used).
    void onNormal(bool unused);

    // Makes the draggable a child of the dock, anchored at its middle and brought to the dock's
    // centre, at once or by a 0.3-second bouncing move from where it was on screen; the dock
    // becomes its current dock. Already there: only brought back to the centre. A child the dock
    // held moves into the draggable's previous dock when that one is a QvrlDockable; otherwise
    // it is detached, with no current dock, and kept alive to the end of the frame (handed to
    // the autorelease pool): dock it elsewhere or retain it before then. Nothing for a null dock.
    void dockIn(engine::Node* dock, bool atOnce);
    // Removes it from its current dock (without cleanup) and clears the current dock and that
    // dock's dock child. The dock's reference goes with it: a draggable nobody else holds is
    // destroyed when the call returns.
    void undock();

private:
    void removeTouchListener();

    engine::Node* currentDock_ = nullptr;
    engine::Vec2 crtPoint_;
    engine::Vec2 prevPoint_;
    bool isDraged_ = false;
    bool isDraggable_ = true;
    bool isTappable_ = true;
    std::map<int, engine::Ref*> eventTargets_;
    std::map<int, EventCallback> eventCallbacks_;
    // Retained while registered.
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};

}  // namespace QuorvelLib
