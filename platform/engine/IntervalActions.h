#pragma once
// The timed actions that change one property of their node: moves and jumps, scale,
// rotation, opacity, blinking and plain delay. Every factory returns an autoreleased action.
//
// Moves and jumps add up: each step applies the change since the previous step to the node's
// current position, so several moves on one node add, and a position set between steps
// (a camera clamp) is kept and moved on from. A move-to is a move-by whose delta is the target
// minus the position at start.
#include <cstdint>

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* typeName() const override { return "MoveBy"; }

    const Vec2& getDelta() const { return delta_; }

protected:
    MoveBy() = default;

    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    const char* typeName() const override { return "MoveTo"; }

private:
    MoveTo() = default;

    Vec2 end_;
};

// Jumps along a parabola while moving by delta: after time t (of 1), with f = frac(t·jumps),
// the offset from the start is (Δx·t, height·4·f·(1−f) + Δy·t).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* typeName() const override { return "JumpBy"; }

protected:
    JumpBy() = default;

    Vec2 delta_;
    float height_ = 0.0f;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    const char* typeName() const override { return "JumpTo"; }

private:
    JumpTo() = default;

    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* typeName() const override { return "ScaleTo"; }

protected:
    ScaleTo() = default;

    float endX_ = 1.0f;
    float endY_ = 1.0f;
    float startX_ = 1.0f;
    float startY_ = 1.0f;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    ScaleBy* clone() const override;
    // Null when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    const char* typeName() const override { return "ScaleBy"; }

private:
    ScaleBy() = default;

    float byX_ = 1.0f;
    float byY_ = 1.0f;
};

// Degrees, positive clockwise.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngle);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* typeName() const override { return "RotateBy"; }

    float getDeltaAngle() const { return delta_; }

private:
    RotateBy() = default;

    float delta_ = 0.0f;
    float start_ = 0.0f;
};

// Turns the short way round to the angle (at most 180 degrees either way).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* typeName() const override { return "RotateTo"; }

private:
    RotateTo() = default;

    float end_ = 0.0f;
    float start_ = 0.0f;
    float delta_ = 0.0f;
};

// From the opacity at start to the target, rounded to the nearest step and kept in 0-255.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* typeName() const override { return "FadeTo"; }

    uint8_t getTargetOpacity() const { return to_; }

protected:
    FadeTo() = default;

    uint8_t to_ = 255;
    uint8_t from_ = 255;
};

// Fade to 255 from the opacity at start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
    const char* typeName() const override { return "FadeIn"; }

private:
    FadeIn() = default;
};

// Fade to 0 from the opacity at start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
    const char* typeName() const override { return "FadeOut"; }

private:
    FadeOut() = default;
};

// Toggles visibility: each of the blinks is hidden for its first half and shown for its
// second. The visibility at start is restored when the action stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    const char* typeName() const override { return "Blink"; }

private:
    Blink() = default;

    int blinks_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    const char* typeName() const override { return "DelayTime"; }

private:
    DelayTime() = default;
};

}  // namespace engine
