#pragma once
// What the kinds of draw-log entries put on the screen, as the frame painter paints them
// (platform/render/FramePainter.h): the one reading of an entry that the screen harness's draw-log
// reader and the walk's drawn checks share, so that a test and the walk agree on what was drawn.
#include <string>

#include "platform/engine/Renderer.h"

namespace engine {
namespace drawkinds {

// A text drawing: a label, a text field or a bitmap-font text.
inline bool isText(const std::string& kind) {
    return kind == "label" || kind == "textField" || kind == "textBMFont";
}

// A drawing of a picture (a texture over its content box), progress drawings among them.
inline bool isPicture(const std::string& kind) {
    return kind == "sprite" || kind == "imageView" || kind == "button" || kind == "scale9Sprite" ||
           kind == "slider" || kind == "sliderProgress" || kind == "sliderBall" || kind == "loadingBar" ||
           kind == "radialProgress" || kind == "barProgress";
}

inline bool hasArea(const Size& size) {
    return size.width > 0 && size.height > 0;
}

// Whether the entry paints anything at all: not a marker, not fully transparent, and something
// of its kind to show (a text, a picture of some size, a filled box, active particles, a
// skeleton's box or frame, shapes).
inline bool paintsSomething(const DrawEntry& e) {
    if (e.marker || e.opacity == 0) return false;
    if (isText(e.kind)) return !e.text.empty();
    if (isPicture(e.kind)) return !e.texture.empty() && hasArea(e.contentSize);
    if (e.kind == "layerColor" || e.kind == "renderTexture" || e.kind == "textCursor") return hasArea(e.contentSize);
    if (e.kind == "particles") return e.active;
    if (e.kind == "skeleton") return true;
    if (e.kind == "drawNode") return !e.shapes.empty();
    return false;
}

// Whether the entry is opaque over its whole content box, short of reading its pixels: a colour
// layer, a render texture or a picture drawn at full opacity (a loading bar or a progress shows
// only a share of its box, so it is not).
inline bool opaqueOverItsBox(const DrawEntry& e) {
    if (e.opacity < 255) return false;
    if (e.kind == "layerColor" || e.kind == "renderTexture") return true;
    return isPicture(e.kind) && e.kind != "loadingBar" && e.kind != "radialProgress" && e.kind != "barProgress" &&
           !e.texture.empty();
}

}  // namespace drawkinds
}  // namespace engine
