#include "framework/CCLengthTo.h"

#include "platform/engine/ui/LoadingBar.h"

namespace QuorvelLib {

CCLengthTo* CCLengthTo::create(float duration, float length) {
    auto* action = new CCLengthTo();
    action->initWithDuration(duration, length);
    action->autorelease();
    return action;
}

bool CCLengthTo::initWithDuration(float duration, float length) {
    const bool ready = ActionInterval::initWithDuration(duration);
    if (ready) target_ = length;
    return ready;
}

void CCLengthTo::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(target)) {
        start_ = bar->getPercent();
        span_ = start_ - target_;
    }
}

void CCLengthTo::update(float t) {
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(getTarget())) bar->setPercent(start_ - span_ * t);
}

CCLengthTo* CCLengthTo::reverse() {
    return create(getDuration(), 0.0f);
}

}  // namespace QuorvelLib
