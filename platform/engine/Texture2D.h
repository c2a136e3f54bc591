#pragma once
// A picture the engine can draw: its name (the full path of the file it came from, or a name
// of its own for a render target), its size in pixels, its size in points, its pixel format
// and its filtering. Headless: no pixels are kept, only what drawing and layout depend on.
//
// The size in points is the pixel size divided by the director's content scale factor at
// creation, and the pixel format is the director's default pixel format at creation; changing
// either setting later leaves existing textures as they are. New textures filter linearly.
#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/PixelFormat.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SharedText.h"

namespace engine {

class Texture2D : public Ref {
public:
    // A texture of a picture file (autoreleased); null and a log line for a size of 0 or less.
    static Texture2D* create(const std::string& path, int pixelsWide, int pixelsHigh);
    // A texture that does not come from a file: a render target's. Its size in points is
    // given, its pixel size is the points times the content scale factor, rounded.
    static Texture2D* createTarget(const std::string& name, const Size& contentSize, PixelFormat format);
    // Whether a render target's texture of that name exists now (a render texture, or a sprite
    // that shows one, still holds it): painters drop the pixels of the others.
    static bool isLiveTarget(const std::string& name);

    // The full path of the file, or the target's name.
    const std::string& getPath() const { return path_.str(); }
    // The path as the draw log records it.
    const SharedText& sharedPath() const { return path_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const { return Size(float(pixelsWide_), float(pixelsHigh_)); }
    // In points.
    const Size& getContentSize() const { return contentSize_; }
    PixelFormat getPixelFormat() const { return pixelFormat_; }

    void setFilter(TextureFilter filter) { filter_ = filter; }
    TextureFilter getFilter() const { return filter_; }
    // Smoothed (linear) and sharp (nearest-texel) filtering.
    void setAntiAliasTexParameters() { setFilter(TextureFilter::Linear); }
    void setAliasTexParameters() { setFilter(TextureFilter::Nearest); }
    bool isAntiAlias() const { return filter_ == TextureFilter::Linear; }

protected:
    Texture2D() = default;
    ~Texture2D() override;

private:
    SharedText path_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    PixelFormat pixelFormat_ = PixelFormat::RGBA8888;
    TextureFilter filter_ = TextureFilter::Linear;
    bool target_ = false;
};

}  // namespace engine
