#include "framework/QvrlDraggable.h"

#include "framework/NodeGeometry.h"
#include "framework/QvrlDockable.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Touch.h"

namespace QuorvelLib {
namespace {

// Brings the node to the middle of the dock's content, at once or by the bouncing move.
void bringToDockCentre(engine::Node* node, engine::Node* dock, bool atOnce) {
    const engine::Size& size = dock->getContentSize();
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    if (atOnce) {
        node->setPosition(centre);
        return;
    }
    node->stopActionByTag(QvrlDraggable::kDockActionTag);
    engine::Action* move =
        engine::EaseBounceOut::create(engine::MoveTo::create(QvrlDraggable::kDockSeconds, centre));
    move->setTag(QvrlDraggable::kDockActionTag);
    node->runAction(move);
}

const engine::Vec2 kMiddle(0.5f, 0.5f);

}  // namespace

QvrlDraggable* QvrlDraggable::create() {
    auto* sprite = new QvrlDraggable();
    return engine::finishCreate(sprite, sprite->init());
}

QvrlDraggable* QvrlDraggable::create(const std::string& picture) {
    auto* sprite = new QvrlDraggable();
    return engine::finishCreate(sprite, sprite->initWithFile(picture));
}

QvrlDraggable::QvrlDraggable() {
    setName("QvrlDraggable");
}

QvrlDraggable::~QvrlDraggable() {
    removeTouchListener();
}

void QvrlDraggable::registerWithTouchDispatcher() {
    removeTouchListener();
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->retain();
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return ccTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { ccTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { ccTouchEnded(t, e); };
    // A cancelled touch ends the drag like a lifted finger, so that whoever docks on 1026 never
    // leaves the draggable where the finger last was.
    touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { ccTouchCancelled(t, e); };
    engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void QvrlDraggable::removeTouchListener() {
    if (!touchListener_) return;
    engine::EventDispatcher::shared().removeEventListener(touchListener_);
    touchListener_->clearCallbacks();
    engine::safeRelease(touchListener_);
}

bool QvrlDraggable::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible()) return false;
    if (!isPointInNode(this, touch->getLocationInView(), 1.0f, 0.0f)) return false;
    excuteEvent(kEventBegan, this);
    isDraged_ = !isTappable_;
    return true;
}

void QvrlDraggable::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!isDraggable_) return;
    const engine::Vec2 now = viewPoint2ParentLocal(this, touch->getLocationInView());
    const engine::Vec2 before = viewPoint2ParentLocal(this, touch->getPreviousLocationInView());
    setPosition(getPosition() + (now - before));
    crtPoint_ = touch->getLocationInView();
    prevPoint_ = touch->getPreviousLocationInView();
    excuteEvent(kEventMoved, this);
    isDraged_ = true;
}

void QvrlDraggable::ccTouchEnded(engine::Touch*, engine::Event*) {
    excuteEvent(kEventEnded, this);
}

void QvrlDraggable::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    ccTouchEnded(touch, event);
}

void QvrlDraggable::onEnter() {
    Sprite::onEnter();
    registerWithTouchDispatcher();
}

void QvrlDraggable::onExit() {
    Sprite::onExit();
    removeTouchListener();
}

void QvrlDraggable::registerEvent(int id, engine::Ref* target, EventCallback callback) {
    unregisterEvent(id);
    eventTargets_[id] = target;
    eventCallbacks_[id] = std::move(callback);
}

void QvrlDraggable::unregisterEvent(int id) {
    eventTargets_.erase(id);
}

void QvrlDraggable::excuteEvent(int id, engine::Ref* sender) {
    if (eventTargets_.count(id) == 0) return;
    auto callback = eventCallbacks_.find(id);
    if (callback == eventCallbacks_.end() || !callback->second) return;
    // A copy: the callback may register or unregister events.
    EventCallback call = callback->second;
    call(sender);
}

void QvrlDraggable::onNormal(bool) {
    excuteEvent(kEventBegan, this);
}

void QvrlDraggable::dockIn(engine::Node* dock, bool atOnce) {
    if (!dock) return;
    if (dock == currentDock_ && getParent() == dock) {
        if (!atOnce) setAnchorPoint(kMiddle);
        bringToDockCentre(this, dock, atOnce);
        return;
    }
    engine::RefGuard keepSelf(this);

    engine::Node* occupant = nullptr;
    engine::Vec2 occupantWorld;
    if (!dock->getChildren().empty() && dock->getChildren().front() != this) {
        occupant = dock->getChildren().front();
        occupantWorld = worldPositionOf(occupant);
        occupant->retain();
        dock->removeChild(occupant, false);
    }

    engine::Node* oldParent = getParent();
    auto* oldDock = dynamic_cast<QvrlDockable*>(oldParent);
    const engine::Vec2 world = worldPositionOf(this);
    if (oldParent) {
        removeFromParentAndCleanup(false);
        if (oldDock) oldDock->setDockChild(nullptr);
    }

    setAnchorPoint(kMiddle);
    dock->addChild(this);
    setPosition(oldParent ? dock->convertToNodeSpace(world) : world);
    if (auto* dockable = dynamic_cast<QvrlDockable*>(dock)) dockable->setDockChild(this);
    bringToDockCentre(this, dock, atOnce);
    currentDock_ = dock;

    if (!occupant) return;
    auto* movedCard = dynamic_cast<QvrlDraggable*>(occupant);
    if (oldDock) {
        occupant->setAnchorPoint(kMiddle);
        occupant->setPosition(oldDock->convertToNodeSpace(occupantWorld));
        oldDock->addChild(occupant);
        oldDock->setDockChild(movedCard);
        bringToDockCentre(occupant, oldDock, atOnce);
        if (movedCard) movedCard->setCurrentDock(oldDock);
        occupant->release();
    } else {
        if (movedCard) movedCard->setCurrentDock(nullptr);
        occupant->autorelease();
    }
}

void QvrlDraggable::undock() {
    if (!currentDock_) return;
    engine::RefGuard keepSelf(this);  // the dock may hold the last other reference
    auto* dockable = dynamic_cast<QvrlDockable*>(currentDock_);
    if (dockable && dockable->getDockChild() == this) dockable->setDockChild(nullptr);
    if (getParent() == currentDock_) removeFromParentAndCleanup(false);
    currentDock_ = nullptr;
}

}  // namespace QuorvelLib
