#pragma once
// Shows part of a sprite's picture by a percentage: radially (a sweep clockwise from twelve
// o'clock, or anticlockwise when reversed) or as a bar growing from its midpoint. The
// percentage is a plain setter, kept within 0 to 100; nothing animates it. The content size is
// the sprite's. Headless: drawing appends a "radialProgress" or "barProgress" entry with the
// sprite's texture, texture rectangle and frame, the percentage (as `percent`, the field every
// progress drawing shares), the direction, the midpoint and the bar's change rate.
#include "platform/engine/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Null (log line) for a null sprite.
    static ProgressTimer* create(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Values below 0 or above 100 are taken as 0 or 100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    // Bars: where the bar grows from (0..1 on each axis) and which axes it grows along.
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ProgressTimer() = default;
    ~ProgressTimer() override;

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::Radial;
    float percentage_ = 0.0f;
    bool reverse_ = false;
    Vec2 midpoint_ = Vec2(0.5f, 0.5f);
    Vec2 barChangeRate_ = Vec2(1, 1);
};

}  // namespace engine
