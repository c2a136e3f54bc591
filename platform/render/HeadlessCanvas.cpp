/*
 * Draws frames into an SDL surface in memory and lets them be saved or read back pixel by pixel.
 * The constructor builds a chain of surface, software renderer and painter, and each link needs
 * the one before it. paint() goes through the painter and changes the surface, which savePng() and
 * pixel() then read directly.
 */
#include "platform/render/HeadlessCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/FramePainter.h"

namespace engine {
namespace render {

// Rounds to the nearest whole pixel, so a width of 960.4 gives 960, while 0.4 gives 0 and is
// refused by the other constructor.
HeadlessCanvas::HeadlessCanvas(const Size& designSize)
    : HeadlessCanvas(designSize, static_cast<int>(std::lround(designSize.width)),
                     static_cast<int>(std::lround(designSize.height))) {}

HeadlessCanvas::HeadlessCanvas(const Size& designSize, int width, int height) {
    if (width <= 0 || height <= 0) {
        log("HeadlessCanvas: no picture of %dx%d pixels", width, height);
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        log("HeadlessCanvas: the software renderer does not start: %s", SDL_GetError());
        return;
    }
    painter_ = std::make_unique<FramePainter>(renderer_, designSize, width, height);
}

HeadlessCanvas::~HeadlessCanvas() {
    // Reverse order of making: the painter was given the renderer, and the renderer draws into the
    // surface.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int HeadlessCanvas::width() const {
    return surface_ ? surface_->w : 0;
}

int HeadlessCanvas::height() const {
    return surface_ ? surface_->h : 0;
}

void HeadlessCanvas::paint(DrawEntries log) {
    if (!painter_) return;
    painter_->paint(log);
    // SDL may hold drawing commands back; presenting carries them out, so the surface has the
    // whole frame.
    SDL_RenderPresent(renderer_);
}

bool HeadlessCanvas::savePng(const std::string& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log("HeadlessCanvas: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

Color4B HeadlessCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color4B();
    // Rows are pitch bytes apart, which may exceed width * 4; at pitch 400, pixel (2, 3) starts at
    // byte 3 * 400 + 2 * 4 = 1208.
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace render
}  // namespace engine
