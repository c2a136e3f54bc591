#pragma once
// A part of a texture shown by a sprite: the texture (retained), the rectangle inside it in
// points, whether the part is stored turned by 90 degrees, and the trimming of the original
// picture (its untrimmed size and the offset of the trimmed part's centre from the original's).
// A frame made from a plain rectangle is untrimmed: its original size is the rectangle's size.
// Sprite sheets fill frames with all of these; the sprite frame cache hands them out by name.
#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Autoreleased; null and a log line when the texture is null or the file does not load.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    static SpriteFrame* create(const std::string& filename, const Rect& rect);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    // The rectangle in the texture's pixels (points × content scale factor).
    Rect getRectInPixels() const;
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // The name the frame was first filed under in the sprite frame cache; empty until then.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    ~SpriteFrame() override;

protected:
    SpriteFrame() = default;

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
