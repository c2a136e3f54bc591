#include "platform/render/PictureProbe.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Data.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

namespace engine {
namespace render {
namespace {

// A pixel of this alpha or more hides what lies below it.
constexpr int kOpaqueAlpha = 128;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::map<std::string, SurfacePtr>& pictures() {
    static std::map<std::string, SurfacePtr> cache;
    return cache;
}

// The picture as RGBA pixels, read once per path; null when it does not load.
SDL_Surface* pictureOf(const std::string& path) {
    auto found = pictures().find(path);
    if (found != pictures().end()) return found->second.get();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string full = engine::FileUtils::isAbsolutePath(path) || path.rfind("assets/", 0) == 0
                                 ? path
                                 : files->fullPathForFilename(path);
    SurfacePtr rgba;
    engine::Data data = full.empty() ? engine::Data() : files->getDataFromFile(full);
    if (!data.isNull() && data.getSize() > 0) {
        if (SDL_RWops* stream = SDL_RWFromConstMem(data.getBytes(), static_cast<int>(data.getSize()))) {
            if (SDL_Surface* decoded = IMG_Load_RW(stream, 1)) {
                rgba.reset(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
                SDL_FreeSurface(decoded);
            }
        }
    }
    SDL_Surface* result = rgba.get();
    pictures().emplace(path, std::move(rgba));
    return result;
}

// The drawings that show a picture over their whole box (a loading bar or a progress shows only
// a share of it).
bool isPictureKind(const std::string& kind) {
    return kind == "sprite" || kind == "imageView" || kind == "button" || kind == "scale9Sprite" ||
           kind == "slider" || kind == "sliderProgress" || kind == "sliderBall";
}

}  // namespace

bool pictureOpaqueAt(const DrawEntry& entry, const Vec2& local) {
    if (entry.opacity < 255) return false;
    if (entry.kind != "layerColor" && entry.kind != "renderTexture" && !isPictureKind(entry.kind)) return false;
    if (entry.kind == "layerColor" || entry.kind == "renderTexture") return true;
    if (entry.texture.rfind("renderTexture#", 0) == 0) return true;
    SDL_Surface* picture = pictureOf(entry.texture);
    if (!picture || picture->w <= 0 || picture->h <= 0) return false;
    const float w = entry.contentSize.width;
    const float h = entry.contentSize.height;
    if (!(w > 0) || !(h > 0)) return false;
    // The part of the picture shown, in pixels from its top-left corner.
    float u0 = 0, v0 = 0, u1 = static_cast<float>(picture->w), v1 = static_cast<float>(picture->h);
    const engine::Rect& rect = entry.textureRect;
    if (rect.size.width > 0 && rect.size.height > 0) {
        const float scale = engine::Director::shared().getContentScaleFactor();
        u0 = rect.getMinX() * scale;
        u1 = rect.getMaxX() * scale;
        v0 = rect.getMinY() * scale;
        v1 = rect.getMaxY() * scale;
    }
    if (entry.flippedX) std::swap(u0, u1);
    if (entry.flippedY) std::swap(v0, v1);
    // Node y runs up, the picture's rows down.
    const float u = u0 + (u1 - u0) * (local.x / w);
    const float v = v0 + (v1 - v0) * (1.0f - local.y / h);
    const int x = std::clamp(static_cast<int>(std::floor(u)), 0, picture->w - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v)), 0, picture->h - 1);
    const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
    return row[x * 4 + 3] >= kOpaqueAlpha;
}

void forgetProbedPictures() {
    pictures().clear();
}

}  // namespace render
}  // namespace engine
