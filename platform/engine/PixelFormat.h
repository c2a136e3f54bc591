#pragma once
// Texture pixel formats and filters that the director records and textures take on.
#include "platform/engine/SharedText.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8, I8, AI88 };

enum class DepthStencilFormat { None, Depth24Stencil8 };

enum class TextureFilter { Linear, Nearest };

const char* pixelFormatName(PixelFormat format);
// "linear" or "nearest".
const char* textureFilterName(TextureFilter filter);
// The same name as the draw log records it.
const SharedText& drawnFilterName(TextureFilter filter);

}  // namespace engine
