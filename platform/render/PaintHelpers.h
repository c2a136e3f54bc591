#pragma once
// Small colour and number helpers the painter's drawings share.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/Renderer.h"

namespace engine {
namespace render {
namespace paint {

inline uint8_t mul(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a * b / 255);
}

inline uint8_t luminance(const Color4B& c) {
    return static_cast<uint8_t>((299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000);
}

inline Color4B greyOf(const Color4B& c) {
    const uint8_t l = luminance(c);
    return Color4B(l, l, l, c.a);
}

inline bool isGrey(const DrawEntry& entry) {
    return entry.program == ProgramState::kGreyScale;
}

// The entry's displayed colour and opacity as one tint.
inline Color4B tintOf(const DrawEntry& entry) {
    return Color4B(entry.color, entry.opacity);
}

// A colour of its own (a shape's, a particle system's) as the entry shows it: times the
// displayed colour and opacity, grey under the grey program.
inline Color4B shownColour(const Color4B& own, const DrawEntry& entry) {
    const Color4B shown(mul(own.r, entry.color.r), mul(own.g, entry.color.g), mul(own.b, entry.color.b),
                        mul(own.a, entry.opacity));
    return isGrey(entry) ? greyOf(shown) : shown;
}

// A colour of floats (0 to 1; anything else, NaN included, is taken as the nearer end) as bytes.
inline Color4B bytesOf(const Color4F& c) {
    auto byte = [](float v) {
        if (!(v > 0.0f)) return static_cast<uint8_t>(0);
        if (v >= 1.0f) return static_cast<uint8_t>(255);
        return static_cast<uint8_t>(std::lround(v * 255.0f));
    };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

inline float lengthOf(const Vec2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Coordinates far outside any screen (or not numbers at all, from a broken transform) are
// left out rather than handed to the rasteriser.
constexpr float kFarAway = 1e6f;

inline bool usable(float v) {
    return std::isfinite(v) && std::fabs(v) < kFarAway;
}

inline std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace paint
}  // namespace render
}  // namespace engine
