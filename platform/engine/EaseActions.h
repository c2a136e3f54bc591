#pragma once
// Eases: wrappers that run an interval action on a reshaped time curve, with the inner
// action's duration. The curve always maps 0 to 0 and 1 to 1; in between it may leave [0, 1]
// (back and elastic curves overshoot), which composite inner actions tolerate. New curves
// subclass ActionEase and override easeTime (and clone/reverse).
#include "platform/engine/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    const char* typeName() const override { return "ActionEase"; }

    ActionInterval* getInnerAction() const { return inner_; }
    virtual float easeTime(float t) const = 0;

protected:
    ActionEase() = default;
    ~ActionEase() override;

    ActionInterval* inner_ = nullptr;
};

// Declares a parameterless ease class with its factory, copy and reverse.
#define ENGINE_DECLARE_EASE(Name)                          \
    class Name : public ActionEase {                       \
    public:                                                \
        static Name* create(ActionInterval* action);       \
        Name* clone() const override;                      \
        ActionEase* reverse() const override;              \
        float easeTime(float t) const override;            \
        const char* typeName() const override { return #Name; } \
                                                           \
    private:                                               \
        Name() = default;                                  \
    };

// 1 − cos(t·π/2).
ENGINE_DECLARE_EASE(EaseSineIn)
// sin(t·π/2).
ENGINE_DECLARE_EASE(EaseSineOut)
// The bouncing landing: four parabolas of factor 7.5625 ending at 1.
ENGINE_DECLARE_EASE(EaseBounceOut)
// t²·((s + 1)·t − s) with s = 1.70158: pulls back, then goes.
ENGINE_DECLARE_EASE(EaseBackIn)
// u²·((s + 1)·u + s) + 1 with u = t − 1: overshoots, then settles.
ENGINE_DECLARE_EASE(EaseBackOut)

#undef ENGINE_DECLARE_EASE

// 2^(−10t)·sin((t − p/4)·2π/p) + 1 with period p (0.3 by default).
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
    float easeTime(float t) const override;
    const char* typeName() const override { return "EaseElasticOut"; }
    float getPeriod() const { return period_; }

private:
    EaseElasticOut() = default;

    float period_ = 0.3f;
};

// t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;
    float easeTime(float t) const override;
    const char* typeName() const override { return "EaseOut"; }
    float getRate() const { return rate_; }

private:
    EaseOut() = default;

    float rate_ = 1.0f;
};

}  // namespace engine
