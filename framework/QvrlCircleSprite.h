#pragma once
// A sprite that keeps scrolling its picture: every frame its offset moves by the step and wraps
// within the picture's size, and after drawing it moves to the first tile slot at or after its
// start index that lies on the screen. Two of them with the same picture, anchored at (0, 0),
// with start indexes 0 and 1 cover [offset − width, offset + width) and form an endless moving
// strip (the opponent search background).
//
// The screen is the framework's design size (QuorvelLib::Director::s_designWidth and
// s_designHeight, 1364 by 768 in landscape once the start-up has set them).
#include <cstdint>
#include <string>

#include "platform/engine/Sprite.h"

namespace QuorvelLib {

class QvrlCircleSprite : public engine::Sprite {
public:
    // Null when the picture does not load.
    static QvrlCircleSprite* create(const std::string& picture);

    // Offset change per frame; the frame's length is not used.
    virtual float getStepX() const { return stepX_; }
    virtual void setStepX(float step) { stepX_ = step; }
    virtual float getStepY() const { return stepY_; }
    virtual void setStepY(float step) { stepY_ = step; }
    // The first tile column the sprite may take.
    void setstartindex(int index) { startIndex_ = index; }
    int getStartIndex() const { return startIndex_; }
    float getOffsetX() const { return offsetX_; }
    float getOffsetY() const { return offsetY_; }

    void onEnter() override;
    void onExit() override;
    // Draws as a sprite, then places the sprite for the next frame.
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) override;
    // Its draw tiles the whole screen: never left out of a frame.
    bool getOwnDrawBox(engine::Rect&) const override { return false; }
    // One frame of scrolling.
    void onUpdate(float dt);

protected:
    QvrlCircleSprite() = default;

private:
    void placeOnScreen();

    float stepX_ = -1.0f;
    float stepY_ = 0.0f;
    int startIndex_ = 0;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
};

}  // namespace QuorvelLib
