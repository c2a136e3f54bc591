#include "platform/engine/Texture2D.h"

#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& path, int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: invalid size %dx%d for %s", pixelsWide, pixelsHigh, path.c_str());
        return nullptr;
    }
    const Director& director = Director::shared();
    auto* texture = new Texture2D();
    texture->path_ = path;
    texture->pixelsWide_ = pixelsWide;
    texture->pixelsHigh_ = pixelsHigh;
    const float scale = director.getContentScaleFactor();
    texture->contentSize_ = Size(pixelsWide / scale, pixelsHigh / scale);
    texture->pixelFormat_ = director.getDefaultPixelFormat();
    return finishCreate(texture, true);
}

Texture2D* Texture2D::createTarget(const std::string& name, const Size& contentSize, PixelFormat format) {
    const float scale = Director::shared().getContentScaleFactor();
    const int wide = static_cast<int>(std::lround(contentSize.width * scale));
    const int high = static_cast<int>(std::lround(contentSize.height * scale));
    if (wide <= 0 || high <= 0) {
        log("Texture2D: invalid target size %gx%g for %s", contentSize.width, contentSize.height,
            name.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->path_ = name;
    texture->pixelsWide_ = wide;
    texture->pixelsHigh_ = high;
    texture->contentSize_ = contentSize;
    texture->pixelFormat_ = format;
    return finishCreate(texture, true);
}

}  // namespace engine
