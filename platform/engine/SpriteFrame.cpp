/*
 * Builds autoreleased frames that share ownership of their texture and hold their geometry in
 * points. The factories meet in the longer createWithTexture, where a null texture is refused.
 */
#include "platform/engine/SpriteFrame.h"

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // A plain rectangle is unrotated, has no offset and is its own original size.
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    // Goes through the setter so that the frame takes the reference its destructor gives back.
    frame->setTexture(texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return finishCreate(frame, true);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    // The cache logs a file that does not load.
    Texture2D* texture = TextureCache::shared().addImage(filename);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame::~SpriteFrame() {
    safeRelease(texture_);
}

void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // Retain comes before release, so the new texture cannot vanish along with the old one.
    if (texture) texture->retain();
    safeRelease(texture_);
    texture_ = texture;
}

Rect SpriteFrame::getRectInPixels() const {
    // The factor is read on each call; at 2, (10, 5, 20, 15) in points becomes (20, 10, 40, 30).
    const float scale = Director::shared().getContentScaleFactor();
    return Rect(rect_.origin * scale, rect_.size * scale);
}

}  // namespace engine
