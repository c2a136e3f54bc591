/*
 * Makes colour-filled layers and records them for drawing. Every create and init form ends in the
 * three-argument initWithColor, which alone sets placement, size, colour and opacity.
 */
#include "platform/engine/LayerColor.h"

#include "platform/engine/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    LayerColor* layer = new LayerColor();
    return finishCreate(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::shared().getWinSize();
    return initWithColor(color, win.width, win.height);
}

// Layer::init is not called on this path, so the placing rule and anchor are set again here.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(width, height));
    // The colour is split in two: (10, 20, 30, 128) becomes node colour (10, 20, 30) and opacity
    // 128.
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    static const SharedText kLayerColor("layerColor");
    newDrawEntry(renderer, kLayerColor, transform);
    renderer.keepEntry();
}

}  // namespace engine
