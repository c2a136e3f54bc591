#pragma once
// What the renderer tests share: real PNG files of chosen pixels, colour comparisons within the
// renderer's rounding, and reading a headless picture at design points (y up, as layouts place
// nodes) on the standard 1364 × 768 canvas.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Mat4.h"
#include "platform/engine/Renderer.h"
#include "platform/render/HeadlessCanvas.h"

namespace rendertest {

constexpr int kWidth = 1364;
constexpr int kHeight = 768;
const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kRed(255, 0, 0, 255);
const engine::Color4B kGreen(0, 255, 0, 255);
const engine::Color4B kBlue(0, 0, 255, 255);
const engine::Color4B kMagenta(255, 0, 255, 255);

// A real PNG file whose pixel at (x, y) (y down from the top row) is colourAt(x, y).
inline void writePicture(const std::string& path, int width, int height,
                         const std::function<engine::Color4B(int, int)>& colourAt) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = colourAt(x, y);
            auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

inline std::string describe(const engine::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Colours equal within a step of the renderer's rounding.
inline ::testing::AssertionResult near(const engine::Color4B& actual, const engine::Color4B& expected,
                                       int tolerance = 2) {
    auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure() << describe(actual) << " is not " << describe(expected);
    }
    return ::testing::AssertionSuccess();
}

// Pixels (in design points, y up) of a rectangle that are not the colour.
inline int countNot(const engine::render::HeadlessCanvas& canvas, const engine::Rect& world,
                    const engine::Color4B& colour) {
    int count = 0;
    for (int y = static_cast<int>(world.getMinY()); y < static_cast<int>(world.getMaxY()); ++y) {
        for (int x = static_cast<int>(world.getMinX()); x < static_cast<int>(world.getMaxX()); ++x) {
            if (!near(canvas.pixel(x, kHeight - 1 - y), colour, 0)) ++count;
        }
    }
    return count;
}

// The pixel at a design point (y up).
inline engine::Color4B at(const engine::render::HeadlessCanvas& canvas, float x, float y) {
    return canvas.pixel(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
}

// A drawing of the kind over a box of design points, untransformed otherwise.
inline engine::DrawEntry entryOf(const std::string& kind, const engine::Rect& box) {
    engine::DrawEntry e;
    e.kind = kind;
    e.contentSize = box.size;
    e.transform = engine::Mat4::translation(box.getMinX(), box.getMinY());
    return e;
}

}  // namespace rendertest
