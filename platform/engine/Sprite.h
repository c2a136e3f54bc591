#pragma once
// A node that shows a rectangle of a texture: made from a picture file, a texture, a sprite
// frame or a frame name, optionally mirrored on either axis. Its content size is the size of
// the rectangle shown (the untrimmed size for a trimmed frame); it is anchored at its centre.
// Headless: drawing appends a "sprite" entry with the texture's path, the rectangle, the
// mirroring, the filtering, the frame name and the program.
//
// Changing the picture:
//  - setTexture(texture) swaps the texture and keeps the rectangle, except that a sprite that
//    shows an empty rectangle (made with no picture) takes the texture's full size;
//  - setTexture(file) loads the file through the texture cache and shows all of it; a path that
//    gives no texture (an empty one included) leaves the sprite with no texture and an empty
//    rectangle, a non-empty one with a log line;
//  - setSpriteFrame shows the frame's texture, rectangle and size and keeps the frame;
//  - a frame name is kept only while the sprite shows that frame: setting a texture or a
//    rectangle afterwards clears it.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/TextureHolder.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node, public TextureHolder {
public:
    // An empty sprite: no texture, empty rectangle.
    static Sprite* create();
    // Null (the texture cache logs why) when the file does not load.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    // Null for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    // Null for a null frame, or for a name the sprite frame cache does not hold (with a log line).
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    // --- Picture ----------------------------------------------------------------------------
    virtual void setTexture(Texture2D* texture);
    virtual void setTexture(const std::string& filename);
    Texture2D* getTexture() const override { return texture_; }
    // The full path of the texture's file; empty without a texture.
    std::string getTexturePath() const;

    // The rectangle of the texture shown, in points; the content size becomes its size (or the
    // untrimmed size given).
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // Through the sprite frame cache; a name it does not hold leaves the sprite as it was, with
    // a log line.
    virtual void setSpriteFrame(const std::string& name);
    // The frame shown: the one set, or a new one (autoreleased) of the texture and rectangle;
    // null without a texture.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // The cache name of the frame shown; empty when the picture was not set from a named frame.
    const std::string& getSpriteFrameName() const { return frameName_.str(); }
    // The frame name as the draw log records it.
    const SharedText& sharedFrameName() const { return frameName_; }

    // --- Look -------------------------------------------------------------------------------
    virtual void setFlippedX(bool flipped) { flippedX_ = flipped; }
    virtual bool isFlippedX() const { return flippedX_; }
    virtual void setFlippedY(bool flipped) { flippedY_ = flipped; }
    virtual bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Sprite() = default;
    // An entry of the kind with the sprite's texture fields filled in.
    DrawEntry& newSpriteEntry(Renderer& renderer, const SharedText& kind, const Mat4& transform) const;

private:
    void replaceTexture(Texture2D* texture);
    void replaceFrame(SpriteFrame* frame);
    void showRect(const Rect& rect, bool rotated, const Size& untrimmedSize);

    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    // The name the frame was asked for by, else the name it was first filed under.
    SharedText frameName_;
    Rect rect_;
    bool rectRotated_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
