#pragma once
// The pictures a draw log names, as textures of one SDL renderer: each file is decoded once,
// on first use, through the engine's file utilities (so search paths and "assets/" names work
// as they do for the texture cache), and a grey copy is made when a drawing asks for the
// grey program. A file that does not decode is logged once and stays missing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
namespace render {

class PictureStore {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Texture* grey = nullptr;
        // The decoded pixels (32-bit RGBA), kept for the grey copy.
        SDL_Surface* pixels = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit PictureStore(SDL_Renderer* renderer);
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The picture of a path as the log records it (a full path or a name to look up), or null
    // when it does not load. A path that did not load is tried again after a while (a picture
    // that a download brings later then shows), but logged only the first time.
    Picture* find(const std::string& path);
    // Counts the paints, which time the next try of a missing picture.
    void beginPaint() { ++paints_; }
    // The grey copy of the picture, made on first use.
    SDL_Texture* greyOf(Picture& picture);

    void clear();

private:
    // A missing picture is tried again after this many paints (about a second in a window).
    static constexpr uint64_t kRetryPaints = 30;

    SDL_Renderer* renderer_;
    std::map<std::string, std::unique_ptr<Picture>> pictures_;
    // Paths that did not load, with the paint of their last try.
    std::map<std::string, uint64_t> missing_;
    uint64_t paints_ = 0;
};

// A new surface of the same size holding the grey of each pixel (0.299 R + 0.587 G + 0.114 B,
// alpha kept): what the grey program shows. Null when the surface cannot be converted.
SDL_Surface* greySurfaceOf(SDL_Surface* source);

}  // namespace render
}  // namespace engine
