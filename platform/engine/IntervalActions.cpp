/*
 * Actions that change a node over time. A factory stores the parameters, startWithTarget() reads
 * the node's state at that moment, and update(t) computes the new state from it, with t as the
 * progress through the run, 0 to 1. The "To" variants of move, jump and rotate reuse their "By"
 * class: they init it with a zero change and work out the real one at the start. Moves and jumps
 * add up with other changes of position, while scale, rotation and opacity are overwritten at each
 * step. Because the starting state is read so late, startWithTarget() must come before the first
 * update().
 */
#include "platform/engine/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"

namespace engine {
// --- MoveBy, MoveTo ---------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* a = new MoveBy();
    return finishCreate(a, a->initWithDuration(duration, delta));
}

// Must go through the base init, whose result tells the factory whether the action is usable.
bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return MoveBy::create(duration_, -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start equal to the node's position, so the first update finds no outside movement.
    start_ = previous_ = target->getPosition();
}

// Worked example: start x 0, delta 100. At t = 0.5 the node is put at 50. Something else then
// pushes it to 60. At t = 0.6 the difference of 10 goes into start_, and the node lands at 10 + 60
// = 70, so the push is neither lost nor undone. This is also what lets two moves run on one node
// together.
void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since the last step (another move, a direct set) is kept.
    start_ += target_->getPosition() - previous_;
    const Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* a = new MoveTo();
    return finishCreate(a, a->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    end_ = position;
    // The distance is unknown until a node is given; startWithTarget() fills it in.
    return MoveBy::initWithDuration(duration, Vec2());
}

// Copies the destination, not delta_, which belongs to the node of the current run.
MoveTo* MoveTo::clone() const {
    return MoveTo::create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Set after the base start. From x 20 to x 100 the delta is 80. A push of 10 during the run is
    // kept, so the node then ends at 110 and not at 100.
    delta_ = end_ - target->getPosition();
}

// --- JumpBy, JumpTo ---------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    JumpBy* a = new JumpBy();
    return finishCreate(a, a->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // A negative count becomes 0. With 0 jumps the phase stays 0, and only the straight movement
    // remains.
    jumps_ = std::max(0, jumps);
    return ActionInterval::initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return JumpBy::create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    return JumpBy::create(duration_, -delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    const double phase = std::fmod(static_cast<double>(t) * jumps_, 1.0);
    const double lift = height_ * 4.0 * phase * (1.0 - phase);
    const Vec2 offset(static_cast<float>(delta_.x * static_cast<double>(t)),
                      static_cast<float>(lift + delta_.y * static_cast<double>(t)));
    // Takes over outside movement as MoveBy::update does.
    start_ += target_->getPosition() - previous_;
    const Vec2 next = start_ + offset;
    target_->setPosition(next);
    previous_ = next;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    JumpTo* a = new JumpTo();
    return finishCreate(a, a->initWithDuration(duration, position, height, jumps));
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    return JumpBy::initWithDuration(duration, Vec2(), height, jumps);
}

JumpTo* JumpTo::clone() const {
    return JumpTo::create(duration_, end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the zero delta from init, measured from where the node stands now.
    delta_ = end_ - target->getPosition();
}

// --- ScaleTo, ScaleBy -------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* a = new ScaleTo();
    return finishCreate(a, a->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// Computed from the starting scale each time, so a scale set by other code during the run is
// overwritten at the next step.
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* a = new ScaleBy();
    return finishCreate(a, a->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleBy::initWithDuration(float duration, float scaleX, float scaleY) {
    // The factors are kept apart from endX_ and endY_, which each start overwrites; clone() and
    // reverse() need the factors.
    byX_ = scaleX;
    byY_ = scaleY;
    return ScaleTo::initWithDuration(duration, scaleX, scaleY);
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(duration_, byX_, byY_);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse. Callers must be ready for null.
    if (byX_ == 0.0f || byY_ == 0.0f) return nullptr;
    return ScaleBy::create(duration_, 1.0f / byX_, 1.0f / byY_);
}

// The base start has to run first, as it reads the starting scale. A node at scale 2 with factor
// 1.5 ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// --- RotateBy, RotateTo -----------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    RotateBy* a = new RotateBy();
    return finishCreate(a, a->initWithDuration(duration, deltaAngle));
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
    delta_ = deltaAngle;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(duration_, delta_);
}

RotateBy* RotateBy::reverse() const {
    return RotateBy::create(duration_, -delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// Works from the starting angle only. When two rotations run on one node, the one updated last
// decides the angle.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float angle) {
    RotateTo* a = new RotateTo();
    return finishCreate(a, a->initWithDuration(duration, angle));
}

bool RotateTo::initWithDuration(float duration, float angle) {
    end_ = angle;
    return RotateBy::initWithDuration(duration, 0.0f);
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(duration_, end_);
}

// Picks the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so the
// node turns on to 370 and not back through 340 degrees. fmod leaves the difference between -360
// and 360, so a single correction is enough. A half turn of exactly 180 keeps its sign.
void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    delta_ = diff;
}

// --- Fades ------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* a = new FadeTo();
    return finishCreate(a, a->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    to_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(duration_, to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Clamped before the cast, since a t outside 0 to 1 would give a value that does not fit in a
    // byte. Halfway from 0 to 255 is 127.5, which rounds to 128.
    const double value = from_ + (static_cast<double>(to_) - from_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))));
}

// Fades from the node's current opacity, not from 0: on a node that is already opaque nothing
// visible happens.
FadeIn* FadeIn::create(float duration) {
    FadeIn* a = new FadeIn();
    return finishCreate(a, a->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(duration_);
}

// Ends at opacity 0, whatever opacity the node had before it faded in.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = new FadeOut();
    return finishCreate(a, a->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(duration_);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

// --- Blink, DelayTime -------------------------------------------------------------------

Blink* Blink::create(float duration, int blinks) {
    Blink* a = new Blink();
    return finishCreate(a, a->initWithDuration(duration, blinks));
}

bool Blink::initWithDuration(float duration, int blinks) {
    // At least one blink, which also keeps the division in update() away from zero.
    blinks_ = std::max(1, blinks);
    return ActionInterval::initWithDuration(duration);
}

Blink* Blink::clone() const {
    return Blink::create(duration_, blinks_);
}

Blink* Blink::reverse() const {
    return clone();
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

// Splits the run into one slice per blink, hidden in the first half and visible in the second.
// With 2 blinks the node is hidden up to t = 0.25, visible up to 0.5, then the same again. At t =
// 1 the remainder is 0, which means hidden, so stop() has to put the visibility back.
void Blink::update(float t) {
    if (!target_) return;
    const double slice = 1.0 / blinks_;
    const double within = std::fmod(static_cast<double>(t), slice);
    target_->setVisible(within >= slice / 2);
}

void Blink::stop() {
    // Needs target_, so it comes before the base class ends the run.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(float duration) {
    DelayTime* a = new DelayTime();
    return finishCreate(a, a->ActionInterval::initWithDuration(duration));
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(duration_);
}

DelayTime* DelayTime::reverse() const {
    return clone();
}

// --- OrbitCamera ------------------------------------------------------------------------

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    OrbitCamera* a = new OrbitCamera();
    return finishCreate(
        a, a->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                   float deltaAngleZ, float angleX, float deltaAngleX) {
    radius_ = currentRadius_ = radius;
    deltaRadius_ = deltaRadius;
    angleZ_ = currentAngleZ_ = angleZ;
    deltaAngleZ_ = deltaAngleZ;
    angleX_ = currentAngleX_ = angleX;
    deltaAngleX_ = deltaAngleX;
    return ActionInterval::initWithDuration(duration);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

// Begins where the forward run ends: an angle of 30 with a delta of 90 gives a reverse from 120
// with a delta of -90.
OrbitCamera* OrbitCamera::reverse() const {
    return create(duration_, radius_ + deltaRadius_, -deltaRadius_, angleZ_ + deltaAngleZ_, -deltaAngleZ_,
                  angleX_ + deltaAngleX_, -deltaAngleX_);
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Puts the current values back, so a second run does not begin with the end values of the
    // first.
    currentRadius_ = radius_;
    currentAngleZ_ = angleZ_;
    currentAngleX_ = angleX_;
}

void OrbitCamera::update(float t) {
    currentRadius_ = radius_ + deltaRadius_ * t;
    currentAngleZ_ = angleZ_ + deltaAngleZ_ * t;
    currentAngleX_ = angleX_ + deltaAngleX_ * t;
    // The angles are passed to the node; the radius is only tracked here.
    if (target_) target_->setAxisRotation(currentAngleZ_, currentAngleX_);
}

// --- Animate ----------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    Animate* a = new Animate();
    return finishCreate(a, a->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("Animate: null animation");
        return false;
    }
    // Retained before the old one is released, so passing the same animation again cannot destroy
    // it.
    animation->retain();
    safeRelease(animation_);
    animation_ = animation;
    // Each entry is the point within one run, 0 to 1, at which that frame begins. Delays of 1, 2
    // and 1 units give 0, 0.25 and 0.75. If the delays sum to 0, all starts are 0 and update()
    // goes straight to the last frame.
    starts_.clear();
    const double units = animation->getTotalDelayUnits();
    double at = 0;
    for (const AnimationFrame& frame : animation->getFrames()) {
        starts_.push_back(units > 0 ? at / units : 0.0);
        at += frame.delayUnits;
    }
    // The duration covers all loops together, which is why update() has to split t into runs.
    return ActionInterval::initWithDuration(animation->getDuration() *
                                            static_cast<float>(animation->getLoops()));
}

Animate::~Animate() {
    safeRelease(animation_);
    safeRelease(original_);
}

Animate* Animate::clone() const {
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    return create(animation_->reversed());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update sets its frame even when that is frame 0.
    shown_ = -1;
    safeRelease(original_);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) {
        log("Animate: %s is not a sprite", target ? target->getName().c_str() : "null");
        // The base start has already happened: the action still takes its time, but update() shows
        // nothing.
        return;
    }
    // Must be read before the update below replaces the sprite's frame. Retained, because the
    // sprite may drop it then.
    if (animation_->getRestoreOriginalFrame()) {
        original_ = sprite->getSpriteFrame();
        if (original_) original_->retain();
    }
    // The first frame shows as the run starts.
    update(0.0f);
}

// With 2 loops and starts 0, 0.25 and 0.75, t = 0.7 gives 1.4: run 1, 0.4 into it, so frame 1 and
// index 1 * 3 + 1 = 4. At t = 1 the product is 2, past the last run, and is turned into the end of
// run 1, which shows frame 2.
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const size_t count = starts_.size();
    if (!sprite || count == 0) return;
    const unsigned loops = std::max(1u, animation_->getLoops());
    // Which run, and how far into it; the end shows the last frame of the last run.
    const double whole = std::clamp(static_cast<double>(t), 0.0, 1.0) * loops;
    unsigned run = static_cast<unsigned>(whole);
    double within = whole - run;
    if (run >= loops) {
        run = loops - 1;
        within = 1.0;
    }
    size_t frame = 0;
    // A hair below a frame's start (summed float steps) counts as reached.
    while (frame + 1 < count && starts_[frame + 1] <= within + 1e-6) ++frame;
    const int index = static_cast<int>(run * count + frame);
    // The sprite is touched only when the index changes, so a frame set by other code stays until
    // the next change.
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(animation_->getFrames()[frame].spriteFrame);
}

// Without a saved original the sprite keeps the last frame shown.
void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) {
        if (original_) sprite->setSpriteFrame(original_);
    }
    safeRelease(original_);
    ActionInterval::stop();
}

}  // namespace engine
