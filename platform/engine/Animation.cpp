/*
 * Builds and copies lists of frames in which each stored frame holds one reference, taken in
 * addSpriteFrame and given back by the destructor. clone adds its frames through the same method,
 * so a copy owns its own references, and reversed reorders only such a copy.
 */
#include "platform/engine/Animation.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrame.h"

namespace engine {

Animation* Animation::create() {
    return finishCreate(new Animation(), true);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation::~Animation() {
    for (AnimationFrame& frame : frames_) frame.spriteFrame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) {
        log("Animation: null frame skipped");
        return;
    }
    frame->retain();
    // With 0 as the first argument, max also turns NaN into 0, as it does negative units.
    frames_.push_back({frame, std::max(0.0f, delayUnits)});
}

void Animation::setDelayPerUnit(float seconds) {
    delayPerUnit_ = seconds > 0.0f ? seconds : 0.0f;
}

float Animation::getTotalDelayUnits() const {
    float total = 0.0f;
    // Units of 1, 2 and 0.5 add up to 3.5, which at 0.1 s per unit makes getDuration 0.35 s.
    for (const AnimationFrame& frame : frames_) total += frame.delayUnits;
    return total;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    for (const AnimationFrame& frame : frames_) copy->addSpriteFrame(frame.spriteFrame, frame.delayUnits);
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

Animation* Animation::reversed() const {
    Animation* copy = clone();
    // Whole entries swap places, so each frame keeps its own delay units.
    std::reverse(copy->frames_.begin(), copy->frames_.end());
    return copy;
}

}  // namespace engine
