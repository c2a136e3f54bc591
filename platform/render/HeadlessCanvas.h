#pragma once
// Pictures of frames with no display and no window: SDL's software renderer drawing into a
// surface in memory, saved as PNG. Tests, CI and the desktop host's --shot use it.
//
//   engine::render::HeadlessCanvas canvas(director.getWinSize());
//   canvas.paint(director.getRenderer().frameLog());
//   canvas.savePng("frame.png");
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
namespace render {

class FramePainter;

class HeadlessCanvas {
public:
    // One pixel per design point.
    explicit HeadlessCanvas(const Size& designSize);
    // The design size shown on a picture of width × height pixels.
    HeadlessCanvas(const Size& designSize, int width, int height);
    ~HeadlessCanvas();
    HeadlessCanvas(const HeadlessCanvas&) = delete;
    HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;

    // False (with a log line) when the canvas could not be made; paint and save then do nothing.
    bool isReady() const { return painter_ != nullptr; }
    int width() const;
    int height() const;

    void paint(DrawEntries log);
    void paint(const std::vector<DrawEntry>& log) { paint(DrawEntries(log)); }
    FramePainter* painter() { return painter_.get(); }

    // Writes the picture as a PNG file; false (with a log line) when it cannot be written.
    bool savePng(const std::string& path) const;
    // The pixel at (x, y), y down from the top row; transparent black outside the picture.
    Color4B pixel(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FramePainter> painter_;
};

}  // namespace render
}  // namespace engine
