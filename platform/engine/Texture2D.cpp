/*
 * Makes texture objects along two paths, one sized in pixels and one in points, and refuses either
 * when a side comes to 0 or less. Render targets are also counted by name in a map: createTarget()
 * raises the count, the destructor lowers it, and isLiveTarget() looks the name up.
 */
#include "platform/engine/Texture2D.h"

#include <cmath>
#include <map>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// The render targets' textures that exist, by name (a count, should two share a name).
std::map<std::string, int>& liveTargets() {
    static std::map<std::string, int> names;
    return names;
}

}  // namespace

bool Texture2D::isLiveTarget(const std::string& name) {
    return liveTargets().count(name) > 0;
}

Texture2D::~Texture2D() {
    // A picture file's texture was never counted, so it must not lower the count of a target that
    // shares its path.
    if (!target_) return;
    auto found = liveTargets().find(path_);
    if (found != liveTargets().end() && --found->second <= 0) liveTargets().erase(found);
}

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
    // Rounded to the nearest pixel: at scale 2, 100.3 points give 201 pixels, while 0.2 points
    // give 0 and are refused below.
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
    texture->target_ = true;
    // Raised only past the size check and along with target_, so the destructor's decrement
    // matches it.
    ++liveTargets()[name];
    return finishCreate(texture, true);
}

}  // namespace engine
