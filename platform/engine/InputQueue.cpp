/*
 * Turns input reports into closures that the director runs later. When a touch closure runs,
 * deliver() checks the id against a table of retained touches, creates, moves or removes the
 * touch, and dispatches the event. Keys bypass the table, and text goes to the input method
 * instead of the dispatcher. Since the table changes only on delivery, touchesDown() and
 * activeTouch() lag behind what has been reported.
 */
#include "platform/engine/InputQueue.h"

#include <map>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/InputMethod.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Touch.h"

namespace engine {
namespace {

// The touches that are down, retained, by id.
class ActiveTouches {
public:
    static ActiveTouches& shared() {
        static ActiveTouches* touches = [] {
            auto* t = new ActiveTouches();
            Runtime::onReset([t] { t->clear(); });
            return t;
        }();
        return *touches;
    }

    Touch* find(int id) const {
        auto it = touches_.find(id);
        return it == touches_.end() ? nullptr : it->second;
    }
    // The id must be free: an overwritten entry would leak its reference. deliver() checks with
    // find() first.
    void add(Touch* touch) {
        touch->retain();
        touches_[touch->getId()] = touch;
    }
    // Hands the queue's reference to the caller.
    Touch* take(int id) {
        auto it = touches_.find(id);
        if (it == touches_.end()) return nullptr;
        Touch* touch = it->second;
        touches_.erase(it);
        return touch;
    }
    size_t size() const { return touches_.size(); }
    void clear() {
        for (auto& entry : touches_) entry.second->release();
        touches_.clear();
    }

private:
    std::map<int, Touch*> touches_;
};

const char* phaseName(EventTouch::EventCode code) {
    switch (code) {
        case EventTouch::EventCode::Began:
            return "began";
        case EventTouch::EventCode::Moved:
            return "moved";
        case EventTouch::EventCode::Ended:
            return "ended";
        case EventTouch::EventCode::Cancelled:
            return "cancelled";
    }
    return "?";
}

void dispatch(EventTouch::EventCode code, Touch* touch) {
    // The event lives on the stack for this one dispatch, so a handler must not keep a pointer to
    // it.
    EventTouch event(code, {touch});
    EventDispatcher::shared().dispatchTouchEvent(event);
}

// The touch's state is checked here and not when the report is posted. A began and an ended for
// the same id can therefore be queued together: the began fills the table before the ended looks
// for it.
void deliver(EventTouch::EventCode code, int id, const Vec2& viewPoint) {
    ActiveTouches& active = ActiveTouches::shared();
    if (code == EventTouch::EventCode::Began) {
        if (active.find(id)) {
            log("InputQueue: touch %d is already down; began dropped", id);
            return;
        }
        Touch* touch = Touch::create(id, viewPoint);
        // In the table before the dispatch, so a began handler already finds the touch through
        // activeTouch().
        active.add(touch);
        dispatch(code, touch);
        return;
    }
    if (!active.find(id)) {
        log("InputQueue: touch %d is not down; %s dropped", id, phaseName(code));
        return;
    }
    if (code == EventTouch::EventCode::Moved) {
        Touch* touch = active.find(id);
        // The table's reference may vanish during the dispatch, for example when a handler
        // triggers a runtime reset, so the move holds its own.
        RefGuard keep(touch);
        touch->moveTo(viewPoint);
        dispatch(code, touch);
        return;
    }
    // Out of the table before the dispatch: ended and cancelled handlers no longer see the touch
    // as down, and the id is free again. The release below balances the retain in add().
    Touch* touch = active.take(id);
    touch->moveTo(viewPoint);
    dispatch(code, touch);
    touch->release();
}

void post(EventTouch::EventCode code, int id, const Vec2& viewPoint) {
    // Captured by value, because the closure runs after the caller's arguments are gone.
    Director::shared().postInput([code, id, viewPoint] { deliver(code, id, viewPoint); });
}

void postKey(KeyCode code, bool pressed) {
    Director::shared().postInput([code, pressed] {
        EventKeyboard event(code, pressed);
        EventDispatcher::shared().dispatchKeyboardEvent(event);
    });
}

}  // namespace

void InputQueue::touchBegan(int id, const Vec2& viewPoint) {
    post(EventTouch::EventCode::Began, id, viewPoint);
}

void InputQueue::touchMoved(int id, const Vec2& viewPoint) {
    post(EventTouch::EventCode::Moved, id, viewPoint);
}

void InputQueue::touchEnded(int id, const Vec2& viewPoint) {
    post(EventTouch::EventCode::Ended, id, viewPoint);
}

void InputQueue::touchCancelled(int id, const Vec2& viewPoint) {
    post(EventTouch::EventCode::Cancelled, id, viewPoint);
}

void InputQueue::keyPressed(KeyCode code) {
    postKey(code, true);
}

void InputQueue::keyReleased(KeyCode code) {
    postKey(code, false);
}

void InputQueue::textInput(const std::string& utf8) {
    Director::shared().postInput([utf8] { InputMethod::shared().insertText(utf8); });
}

void InputQueue::deleteBackward() {
    Director::shared().postInput([] { InputMethod::shared().deleteBackward(); });
}

size_t InputQueue::touchesDown() {
    return ActiveTouches::shared().size();
}

Touch* InputQueue::activeTouch(int id) {
    return ActiveTouches::shared().find(id);
}

}  // namespace engine
