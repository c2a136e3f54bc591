/*
 * Turns pixel format and filter values into fixed names, as plain strings or as shared text for
 * the draw log.
 */
#include "platform/engine/PixelFormat.h"

namespace engine {

const char* pixelFormatName(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888:
            return "RGBA8888";
        case PixelFormat::RGB888:
            return "RGB888";
        case PixelFormat::RGB565:
            return "RGB565";
        case PixelFormat::RGBA4444:
            return "RGBA4444";
        case PixelFormat::RGB5A1:
            return "RGB5A1";
        case PixelFormat::A8:
            return "A8";
        case PixelFormat::I8:
            return "I8";
        case PixelFormat::AI88:
            return "AI88";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. Without a
    // default label in the switch, a compiler can warn when a new format has no case.
    return "unknown";
}

const char* textureFilterName(TextureFilter filter) {
    return filter == TextureFilter::Nearest ? "nearest" : "linear";
}

namespace {
// Made once at start-up, so that the draw hooks that ask for them check no guard.
const SharedText kNearest("nearest");
const SharedText kLinear("linear");
}  // namespace

const SharedText& drawnFilterName(TextureFilter filter) {
    return filter == TextureFilter::Nearest ? kNearest : kLinear;
}

}  // namespace engine
