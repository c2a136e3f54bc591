/*
 * Loads pictures by path and keeps them as textures of one SDL renderer. find() answers from the
 * cache of loaded pictures, then from the record of failed paths, and only then reads and decodes
 * the file. beginPaint() advances the count that decides when a failed path is tried again. The
 * store owns every texture and surface it hands out, so pointers from find() and greyOf() hold
 * only until clear() or destruction.
 */
#include "platform/render/PictureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Data.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {
namespace render {
namespace {

// The name the file utilities read: a full path as it stands, anything else looked up.
std::string resolve(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (FileUtils::isAbsolutePath(path) || path.rfind("assets/", 0) == 0) return path;
    return files->fullPathForFilename(path);
}

SDL_Surface* decode(const std::string& path) {
    const std::string full = resolve(path);
    if (full.empty()) return nullptr;
    Data data = FileUtils::getInstance()->getDataFromFile(full);
    if (data.isNull() || data.getSize() == 0) return nullptr;
    // The stream reads straight from the bytes of data without copying them, so data has to stay
    // alive until decoding is done.
    SDL_RWops* stream = SDL_RWFromConstMem(data.getBytes(), static_cast<int>(data.getSize()));
    if (!stream) return nullptr;
    // The 1 makes SDL_image close the stream, on failure too, so no path here closes it.
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (!decoded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    return rgba;
}

}  // namespace

// Works on a converted copy and leaves the source as it was; the caller frees the result.
SDL_Surface* greySurfaceOf(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* grey = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!grey) return nullptr;
    SDL_LockSurface(grey);
    for (int y = 0; y < grey->h; ++y) {
        auto* row = static_cast<Uint8*>(grey->pixels) + y * grey->pitch;
        for (int x = 0; x < grey->w; ++x) {
            Uint8* p = row + x * 4;
            // Adding 500 rounds to nearest: pure red (255, 0, 0) gives (76245 + 500) / 1000 = 76.
            const int luminance = (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000;
            p[0] = p[1] = p[2] = static_cast<Uint8>(luminance > 255 ? 255 : luminance);
        }
    }
    SDL_UnlockSurface(grey);
    return grey;
}

// The renderer is borrowed and has to outlive the store, whose textures belong to it.
PictureStore::PictureStore(SDL_Renderer* renderer) : renderer_(renderer) {}

PictureStore::~PictureStore() {
    clear();
}

void PictureStore::clear() {
    for (auto& entry : pictures_) {
        Picture* picture = entry.second.get();
        if (!picture) continue;
        if (picture->texture) SDL_DestroyTexture(picture->texture);
        if (picture->grey) SDL_DestroyTexture(picture->grey);
        if (picture->pixels) SDL_FreeSurface(picture->pixels);
    }
    pictures_.clear();
    missing_.clear();
}

PictureStore::Picture* PictureStore::find(const std::string& path) {
    auto found = pictures_.find(path);
    if (found != pictures_.end()) return found->second.get();
    auto known = missing_.find(path);
    // A path that failed at paint 100 gives null without touching the file up to paint 129 and is
    // read again at paint 130.
    if (known != missing_.end() && paints_ - known->second < kRetryPaints) return nullptr;

    std::unique_ptr<Picture> picture;
    if (SDL_Surface* pixels = decode(path)) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            picture = std::make_unique<Picture>();
            picture->texture = texture;
            picture->pixels = pixels;
            picture->width = pixels->w;
            picture->height = pixels->h;
        } else {
            SDL_FreeSurface(pixels);
        }
    }
    if (!picture) {
        // The entry stays through later failures, so a path is logged again only after it has
        // loaded once or clear() was called.
        if (known == missing_.end()) {
            log("PictureStore: picture \"%s\" does not load; a placeholder box is drawn", path.c_str());
        }
        missing_[path] = paints_;
        return nullptr;
    }
    missing_.erase(path);
    Picture* result = picture.get();
    pictures_.emplace(path, std::move(picture));
    return result;
}

SDL_Texture* PictureStore::greyOf(Picture& picture) {
    if (picture.grey) return picture.grey;
    SDL_Surface* grey = greySurfaceOf(picture.pixels);
    // Without a grey copy the coloured texture is shown; grey stays null, so the next call tries
    // again.
    if (!grey) return picture.texture;
    picture.grey = SDL_CreateTextureFromSurface(renderer_, grey);
    SDL_FreeSurface(grey);
    if (!picture.grey) return picture.texture;
    SDL_SetTextureBlendMode(picture.grey, SDL_BLENDMODE_BLEND);
    return picture.grey;
}

}  // namespace render
}  // namespace engine
