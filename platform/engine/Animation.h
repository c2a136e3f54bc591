#pragma once
// A frame animation: sprite frames shown one after another, each for its delay units times the
// delay per unit (seconds), the whole as many times as its loops. The Animate action plays it
// on a sprite; the animation cache files animations by name. The animation retains its frames.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class SpriteFrame;

struct AnimationFrame {
    SpriteFrame* spriteFrame = nullptr;
    float delayUnits = 1.0f;
};

class Animation : public Ref {
public:
    // Empty: frames are added one by one.
    static Animation* create();
    // The frames (null ones are skipped with a log line) of one delay unit each.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0.0f, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.0f);
    const std::vector<AnimationFrame>& getFrames() const { return frames_; }

    // Seconds per delay unit; negative values are taken as 0.
    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delayPerUnit_; }
    // Times the frames are played by one Animate (1 by default).
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Whether the sprite gets back the frame it showed before when the Animate stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    float getTotalDelayUnits() const;
    // One run through the frames, in seconds.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }

    // A copy with the same frames and settings (autoreleased).
    Animation* clone() const;
    // A copy with the frames in reverse order (autoreleased).
    Animation* reversed() const;

    ~Animation() override;

protected:
    Animation() = default;

private:
    std::vector<AnimationFrame> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
