#pragma once
// The timed actions that change one property of their node: moves and jumps, scale,
// rotation, opacity, blinking and plain delay. Every factory returns an autoreleased action.
//
// Moves and jumps add up: each step applies the change since the previous step to the node's
// current position, so several moves on one node add, and a position set between steps
// (a camera clamp) is kept and moved on from. A move-to is a move-by whose delta is the target
// minus the position at start.
#include <cstdint>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

namespace engine {

class Animation;
class SpriteFrame;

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

protected:
    RotateBy() = default;

    float delta_ = 0.0f;
    float start_ = 0.0f;
};

// Turns the short way round to the angle (at most 180 degrees either way); the rotation
// then equals the angle modulo 360.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    const char* typeName() const override { return "RotateTo"; }

private:
    RotateTo() = default;

    float end_ = 0.0f;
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

// Orbits a camera about the node, in spherical terms: a radius and two angles (about the
// vertical axis, "Z", and about the horizontal axis, "X"), each going from its start value by
// its change over the duration. Headless, what the orbit shows is the node turned by the
// current angles about its own vertical and horizontal axes (Node::setAxisRotation): turning
// Z from 0 by 90 narrows the node to edge-on, from 270 by 90 widens it back. The radius only
// moves the eye; it is kept for readers. The angles are set, not added: of two orbits on one
// node the later started wins, as with rotations.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);

    OrbitCamera* clone() const override;
    // From the end back to the start.
    OrbitCamera* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* typeName() const override { return "OrbitCamera"; }

    float getRadius() const { return radius_; }
    float getDeltaRadius() const { return deltaRadius_; }
    float getAngleZ() const { return angleZ_; }
    float getDeltaAngleZ() const { return deltaAngleZ_; }
    float getAngleX() const { return angleX_; }
    float getDeltaAngleX() const { return deltaAngleX_; }
    // Where the camera is now (the start values before the first step).
    float getCurrentRadius() const { return currentRadius_; }
    float getCurrentAngleZ() const { return currentAngleZ_; }
    float getCurrentAngleX() const { return currentAngleX_; }

private:
    OrbitCamera() = default;

    float radius_ = 1.0f;
    float deltaRadius_ = 0.0f;
    float angleZ_ = 0.0f;
    float deltaAngleZ_ = 0.0f;
    float angleX_ = 0.0f;
    float deltaAngleX_ = 0.0f;
    float currentRadius_ = 1.0f;
    float currentAngleZ_ = 0.0f;
    float currentAngleX_ = 0.0f;
};

// Shows the frames of an animation on a sprite, each for its delay units × the animation's
// delay per unit, the whole animation as many times as its loops; the action lasts that long.
// The first frame shows as the action starts; each step shows the frame whose start time the
// run has reached last, and the last frame stays at the end. Inside a repeat-forever each cycle plays the
// animation once. With the animation's restore switch on, the sprite gets back the frame it showed before
// when the action stops. A target that is not a sprite is left alone (log line).
class Animate : public ActionInterval {
public:
    // Null (log line) for a null animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    const char* typeName() const override { return "Animate"; }

    Animation* getAnimation() const { return animation_; }
    // The frame shown last, counted over every loop (-1 before the first).
    int getCurrentFrameIndex() const { return shown_; }

protected:
    ~Animate() override;

private:
    Animate() = default;

    Animation* animation_ = nullptr;
    // Where each frame of one run starts, as a share of the run (0 for the first).
    std::vector<double> starts_;
    int shown_ = -1;
    SpriteFrame* original_ = nullptr;
};

}  // namespace engine
