/*
 * Creates both kinds of listener and keeps the touch listener's list of claimed touches. Each
 * entry in that list stands for one reference, taken by claim and given back by unclaim,
 * unclaimAll or the destructor.
 */
#include "platform/engine/EventListener.h"

#include <algorithm>

#include "platform/engine/Touch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    return finishCreate(listener, true);
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
    unclaimAll();
}

void EventListenerTouchOneByOne::clearCallbacks() {
    onTouchBegan = nullptr;
    onTouchMoved = nullptr;
    onTouchEnded = nullptr;
    onTouchCancelled = nullptr;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // A second entry for the same touch would outlive unclaim, which removes just one.
    if (hasClaimed(touch)) return;
    touch->retain();
    claimed_.push_back(touch);
}

void EventListenerTouchOneByOne::unclaim(Touch* touch) {
    auto it = std::find(claimed_.begin(), claimed_.end(), touch);
    if (it == claimed_.end()) return;
    claimed_.erase(it);
    touch->release();
}

void EventListenerTouchOneByOne::unclaimAll() {
    std::vector<Touch*> claimed;
    // The list is emptied before the releases, so code run by a release sees no claims left.
    claimed.swap(claimed_);
    for (Touch* touch : claimed) touch->release();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    return finishCreate(listener, true);
}

}  // namespace engine
