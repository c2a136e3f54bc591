#include "framework/QvrlCircleSprite.h"

#include <algorithm>
#include <cmath>

#include "framework/Director.h"

namespace QuorvelLib {
namespace {

// Keeps the offset within [0, size) for steps smaller than the size.
float wrap(float offset, float size) {
    if (offset > 0 && offset >= size) return offset - size;
    if (offset < 0) return offset + size;
    return offset;
}

// Truncates toward zero like a cast, kept within a range that no loop below can overrun.
int boundedInt(double value) {
    constexpr double kLimit = 1 << 20;
    return static_cast<int>(std::max(-kLimit, std::min(kLimit, value)));
}

}  // namespace

QvrlCircleSprite* QvrlCircleSprite::create(const std::string& picture) {
    auto* sprite = new QvrlCircleSprite();
    return engine::finishCreate(sprite, sprite->initWithFile(picture));
}

void QvrlCircleSprite::onEnter() {
    Sprite::onEnter();
    schedule(&QvrlCircleSprite::onUpdate);
}

void QvrlCircleSprite::onExit() {
    unschedule(&QvrlCircleSprite::onUpdate);
    Sprite::onExit();
}

void QvrlCircleSprite::onUpdate(float) {
    const engine::Size& size = getContentSize();
    offsetX_ = wrap(offsetX_ + stepX_, size.width);
    offsetY_ = wrap(offsetY_ + stepY_, size.height);
}

void QvrlCircleSprite::draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) {
    Sprite::draw(renderer, transform, flags);
    placeOnScreen();
}

void QvrlCircleSprite::placeOnScreen() {
    const engine::Size screen(Director::s_designWidth, Director::s_designHeight);
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    if (w <= 0 || h <= 0) return;
    const int lastRow = std::max(boundedInt(screen.height / h) + 2, 0);
    const int lastColumn = boundedInt(screen.width / w) + 2;
    for (int i = 0; i <= lastRow; ++i) {
        const float y = offsetY_ - h + i * h;
        if (y >= screen.height || y + h <= 0) continue;
        // Whether a column is on screen does not depend on the row: the first row on screen
        // decides. Columns left of -offset / width all end left of the screen.
        const int firstColumn = std::max(startIndex_, boundedInt(std::floor(-offsetX_ / w)));
        for (int j = firstColumn; j <= lastColumn; ++j) {
            const float x = offsetX_ - w + j * w;
            if (x >= screen.width || x + w <= 0) continue;
            setPosition(x, y);
            return;
        }
        return;
    }
}

}  // namespace QuorvelLib
