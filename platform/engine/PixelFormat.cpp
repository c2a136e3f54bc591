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
    return "unknown";
}

const char* textureFilterName(TextureFilter filter) {
    return filter == TextureFilter::Nearest ? "nearest" : "linear";
}

const SharedText& drawnFilterName(TextureFilter filter) {
    static const SharedText nearest("nearest");
    static const SharedText linear("linear");
    return filter == TextureFilter::Nearest ? nearest : linear;
}

}  // namespace engine
