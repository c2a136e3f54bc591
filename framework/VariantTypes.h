#pragma once
// The value types a Variant can carry besides numbers and text: colours, a point, a size and a
// blend mode, shaped as the engine's own types are.
#include <cstdint>

namespace QuorvelLib {

struct Color3B {
    uint8_t r = 0, g = 0, b = 0;
};

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Vec2 {
    float x = 0, y = 0;
};

struct Size {
    float width = 0, height = 0;
};

struct BlendFunc {
    uint32_t src = 0, dst = 0;
};

}  // namespace QuorvelLib
