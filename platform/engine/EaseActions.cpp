#include "platform/engine/EaseActions.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace engine {
namespace {

constexpr double kBack = 1.70158;

template <typename T>
T* wrap(T* ease, ActionInterval* action) {
    return finishCreate(ease, ease->initWithAction(action));
}

// The opposite ease around the reversed inner action, or null when it has no reverse.
template <typename Opposite>
ActionEase* reversed(const ActionInterval* inner) {
    ActionInterval* back = inner->reverse();
    return back ? Opposite::create(back) : nullptr;
}

double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("%s: null action", typeName());
        return false;
    }
    action->retain();
    safeRelease(inner_);
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() { safeRelease(inner_); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // The ends are exact whatever rounding the curve does.
    inner_->update(t == 0.0f || t == 1.0f ? t : easeTime(t));
}

void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// Factories and copies of the parameterless eases.
#define ENGINE_DEFINE_EASE(Name)                                                     \
    Name* Name::create(ActionInterval* action) { return wrap(new Name(), action); } \
    Name* Name::clone() const {                                                      \
        ActionInterval* copy = inner_->clone();                                      \
        return copy ? create(copy) : nullptr;                                        \
    }

ENGINE_DEFINE_EASE(EaseSineIn)
ENGINE_DEFINE_EASE(EaseSineOut)
ENGINE_DEFINE_EASE(EaseBackIn)
ENGINE_DEFINE_EASE(EaseBackOut)
ENGINE_DEFINE_EASE(EaseBounceOut)

#undef ENGINE_DEFINE_EASE

ActionEase* EaseSineIn::reverse() const { return reversed<EaseSineOut>(inner_); }
ActionEase* EaseSineOut::reverse() const { return reversed<EaseSineIn>(inner_); }
ActionEase* EaseBackIn::reverse() const { return reversed<EaseBackOut>(inner_); }
ActionEase* EaseBackOut::reverse() const { return reversed<EaseBackIn>(inner_); }
// There is no bounce-in curve.
ActionEase* EaseBounceOut::reverse() const { return nullptr; }

float EaseSineIn::easeTime(float t) const { return static_cast<float>(1.0 - std::cos(t * M_PI / 2)); }

float EaseSineOut::easeTime(float t) const { return static_cast<float>(std::sin(t * M_PI / 2)); }

float EaseBounceOut::easeTime(float t) const { return static_cast<float>(bounceOut(t)); }

float EaseBackIn::easeTime(float t) const {
    const double u = t;
    return static_cast<float>(u * u * ((kBack + 1) * u - kBack));
}

float EaseBackOut::easeTime(float t) const {
    const double u = static_cast<double>(t) - 1;
    return static_cast<float>(u * u * ((kBack + 1) * u + kBack) + 1);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    EaseElasticOut* ease = new EaseElasticOut();
    ease->period_ = period > 0 ? period : 0.3f;
    return wrap(ease, action);
}

EaseElasticOut* EaseElasticOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, period_) : nullptr;
}

ActionEase* EaseElasticOut::reverse() const { return nullptr; }

float EaseElasticOut::easeTime(float t) const {
    const double p = period_;
    const double s = p / 4;
    return static_cast<float>(std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2 * M_PI / p) + 1);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EaseOut* ease = new EaseOut();
    ease->rate_ = rate > 0 ? rate : 1.0f;
    return wrap(ease, action);
}

EaseOut* EaseOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}

// t^rate is t^(1/rate') with rate' = 1/rate.
ActionEase* EaseOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? create(back, 1.0f / rate_) : nullptr;
}

float EaseOut::easeTime(float t) const { return static_cast<float>(std::pow(t, 1.0 / rate_)); }

}  // namespace engine
