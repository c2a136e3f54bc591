/*
 * Keeps a retained texture, an optional retained sprite frame and the rectangle shown, and copies
 * them into a draw entry when drawn. Each factory hands the result of an init method to
 * finishCreate, and the init methods that succeed pass through initWithTexture. Later changes are
 * built from three private steps, replaceTexture, replaceFrame and showRect. Setting a texture or
 * a rectangle directly also drops the frame, so the recorded frame name does not outlive the
 * picture it names.
 */
#include "platform/engine/Sprite.h"

#include "platform/engine/Log.h"
#include "platform/engine/PixelFormat.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {
namespace {

// A null texture gives the default empty rectangle, so callers can pass on a failed load without
// checking it first.
Rect fullRect(const Texture2D* texture) {
    return texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
}

// Both sides must be zero: a 0 by 10 rectangle is not empty here, and setTexture would keep it.
bool isEmpty(const Rect& rect) {
    return rect.size.width == 0 && rect.size.height == 0;
}

}  // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithFile(filename, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWithTexture(texture, fullRect(texture), false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // Null has to be refused here, because initWithTexture accepts it as the way to make an empty
    // sprite.
    if (!texture) {
        log("Sprite: no texture");
        return nullptr;
    }
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: sprite frame \"%s\" not found", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The private steps are used instead of the virtual setters, so a subclass's setTexture or
    // setTextureRect override does not run during this init.
    replaceTexture(texture);
    showRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::shared().addImage(filename);
    return texture && initWithTexture(texture, fullRect(texture), false);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::shared().addImage(filename);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // initWithTexture has sized the node by the trimmed rectangle; this call replaces that with
    // the untrimmed size and keeps the frame. A 40 by 30 part of a 50 by 50 picture goes from a
    // content size of 40 by 30 to 50 by 50.
    setSpriteFrame(frame);
    return true;
}

Sprite::~Sprite() {
    safeRelease(frame_);
    safeRelease(texture_);
}

// --- Picture ------------------------------------------------------------------------------

void Sprite::replaceTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // The new texture is retained before the old one is released, so it stays alive even if the
    // old one's release drops other references to it.
    if (texture) texture->retain();
    safeRelease(texture_);
    texture_ = texture;
}

void Sprite::replaceFrame(SpriteFrame* frame) {
    // Setting the same frame again leaves frameName_ alone, so a name stored by
    // setSpriteFrame(name) survives.
    if (frame == frame_) return;
    if (frame) frame->retain();
    safeRelease(frame_);
    frame_ = frame;
    if (!frame) {
        frameName_.clear();
    } else if (frameName_ != frame->getName()) {
        frameName_ = frame->getName();
    }
}

void Sprite::showRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setTexture(Texture2D* texture) {
    replaceFrame(nullptr);
    replaceTexture(texture);
    // Only an empty sprite takes the texture's size: after create(), a 64 by 32 texture shows (0,
    // 0, 64, 32), while a sprite already showing a 10 by 10 part keeps that part and its content
    // size.
    if (texture && isEmpty(rect_)) showRect(fullRect(texture), false, texture->getContentSize());
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = nullptr;
    // An empty name is a request for no picture, not a failure worth a log line.
    if (!filename.empty()) texture = TextureCache::shared().addImage(filename);
    replaceFrame(nullptr);
    replaceTexture(texture);
    // Unlike the overload taking a texture, this one resets the rectangle every time; without a
    // texture, both the rectangle and the content size become empty.
    const Rect rect = fullRect(texture);
    showRect(rect, false, rect.size);
}

std::string Sprite::getTexturePath() const {
    return texture_ ? texture_->getPath() : std::string();
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    replaceFrame(nullptr);
    showRect(rect, rotated, untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return;
    }
    // Holds the frame until the end of the call, since the sprite takes its own reference only in
    // the last step and the steps before it still read from the frame.
    RefGuard keep(frame);
    replaceTexture(frame->getTexture());
    showRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    replaceFrame(frame);
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: sprite frame \"%s\" not found", name.c_str());
        return;
    }
    setSpriteFrame(frame);
    // Must follow the call above, which records the frame's own name. A frame first filed as "a"
    // and asked for as "b" is thus recorded as "b".
    frameName_ = name;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (frame_) return frame_;
    if (!texture_) return nullptr;
    // The frame built here is not stored, so each call without a set frame returns a different
    // object. It takes the current content size as its original size and has no offset.
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, Vec2(), getContentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == frame_) return true;
    // A different frame object matches when texture and rectangle agree; rotation, offset and
    // original size are not compared.
    return frame->getTexture() == texture_ && frame->getRect() == rect_;
}

// --- Drawing ------------------------------------------------------------------------------

DrawEntry& Sprite::newSpriteEntry(Renderer& renderer, const SharedText& kind, const Mat4& transform) const {
    DrawEntry& e = newDrawEntry(renderer, kind, transform);
    if (texture_) {
        e.texture = texture_->sharedPath();
        e.filter = drawnFilterName(texture_->getFilter());
    } else {
        // Cleared explicitly, so an entry without a texture does not depend on what newDrawEntry
        // left in these fields.
        e.texture.clear();
        e.filter.clear();
    }
    e.textureRect = rect_;
    e.flippedX = flippedX_;
    e.flippedY = flippedY_;
    e.frame = frameName_;
    return e;
}

namespace {
// The kind of the entries drawn here, made once at start-up (no guard checked each draw).
const SharedText kSpriteDrawn("sprite");
}  // namespace

void Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    newSpriteEntry(renderer, kSpriteDrawn, transform);
    renderer.keepEntry();
}

}  // namespace engine
