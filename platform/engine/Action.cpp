/*
 * Binds actions to nodes and turns the dt of successive steps into normalised update(t) calls. An
 * interval action adds dt to its elapsed time, asks isDone whether the end is reached, and passes
 * update either 1 or the elapsed fraction; an instant action goes straight to update(1).
 */
#include "platform/engine/Action.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Timing.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    ++startCount_;
}

void Action::stop() { target_ = nullptr; }

void Action::forgetTarget() {
    target_ = nullptr;
    originalTarget_ = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught too.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        log("ActionInterval: duration %f taken as 0", static_cast<double>(duration));
        duration = 0.0f;
    }
    duration_ = duration;
    elapsed_ = 0.0;
    return true;
}

ActionInterval* ActionInterval::clone() const { return nullptr; }

ActionInterval* ActionInterval::reverse() const { return nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

bool ActionInterval::isDone() const { return timeReached(elapsed_, duration_); }

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // The last step gives exactly 1 however far elapsed_ overshoots; 1 s into a 4 s action gives
    // 0.25.
    const float t = isDone() ? 1.0f : static_cast<float>(elapsed_ / duration_);
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    // Set before update, so that a restart from inside update, which clears the flag, is not
    // overwritten afterwards.
    done_ = true;
    update(1.0f);
}

}  // namespace engine
