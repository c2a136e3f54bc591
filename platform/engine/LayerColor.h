#pragma once
// A layer filled with one colour and opacity (the veil behind pushed screens, markers,
// dimmers). Placed by its lower-left corner like every layer (see Layer.h).
#include "platform/engine/Color.h"
#include "platform/engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black over the window.
    static LayerColor* create();
    // The colour over the window.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // One "layerColor" entry with the layer's size, displayed colour and opacity.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
