/*
 * Each action here does its whole work in update() and ignores the progress value, so a second
 * update call repeats the effect. Show and Hide reverse into each other. The ones that change the
 * node do nothing without a target, while a closure runs regardless.
 */
#include "platform/engine/InstantActions.h"

#include "platform/engine/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    CallFunc* a = new CallFunc();
    a->function_ = std::move(function);
    return finishCreate(a, true);
}

CallFunc* CallFunc::createWithNode(std::function<void(Node*)> function) {
    CallFunc* a = new CallFunc();
    a->nodeFunction_ = std::move(function);
    return finishCreate(a, true);
}

void CallFunc::execute() {
    // Kept alive for the call: the closure may drop the last other reference.
    RefGuard keep(this);
    // The factories fill one of the two closures. If that one is empty, the call does nothing.
    if (function_) {
        function_();
    } else if (nodeFunction_) {
        nodeFunction_(target_);
    }
}

void CallFunc::update(float t) { execute(); }

// Copies the closure itself: values it captured are duplicated, captured pointers still lead to
// the same objects.
CallFunc* CallFunc::clone() const {
    CallFunc* a = new CallFunc();
    a->function_ = function_;
    a->nodeFunction_ = nodeFunction_;
    return finishCreate(a, true);
}

Show* Show::create() { return finishCreate(new Show(), true); }

void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return finishCreate(new Hide(), true); }

void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

ActionInstant* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return finishCreate(a, true);
}

void RemoveSelf::update(float t) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
