/*
 * Presents a sprite as a radial or bar progress display by logging what to show. The timer holds
 * its own reference to the sprite and copies its size when it is set. Each draw then reads the
 * sprite's current texture and frame and adds the timer's percentage and shape settings.
 */
#include "platform/engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        log("ProgressTimer: no sprite");
        return nullptr;
    }
    auto* timer = new ProgressTimer();
    if (!timer->init()) return finishCreate(timer, false);
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->setSprite(sprite);
    return finishCreate(timer, true);
}

ProgressTimer::~ProgressTimer() {
    safeRelease(sprite_);
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // Retained before the old sprite is released, in case that release would drop the last other
    // reference to the new one.
    if (sprite) sprite->retain();
    safeRelease(sprite_);
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN is caught first because clamp's comparisons are false for it and would let it through;
    // 130 becomes 100 and -5 becomes 0.
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    static const SharedText kRadial("radialProgress");
    static const SharedText kBar("barProgress");
    DrawEntry& e = newDrawEntry(renderer, type_ == Type::Radial ? kRadial : kBar, transform);
    // Every field written, also without a sprite or a texture (Node::newDrawEntry).
    const Texture2D* texture = sprite_ ? sprite_->getTexture() : nullptr;
    if (texture) {
        e.texture = texture->sharedPath();
    } else {
        e.texture.clear();
    }
    // Tested apart from the texture: a sprite without one still supplies its rectangle, frame name
    // and flips.
    if (sprite_) {
        e.textureRect = sprite_->getTextureRect();
        e.frame = sprite_->sharedFrameName();
        e.flippedX = sprite_->isFlippedX();
        e.flippedY = sprite_->isFlippedY();
    } else {
        e.textureRect = Rect();
        e.frame.clear();
        e.flippedX = false;
        e.flippedY = false;
    }
    e.percent = percentage_;
    e.reverse = reverse_;
    e.midpoint = midpoint_;
    e.barChangeRate = barChangeRate_;
    renderer.keepEntry();
}

}  // namespace engine
