#pragma once
// An off-screen target that subtrees are drawn into between begin and end, and a node that
// shows what it captured when it is drawn itself (the snapshot of the screens below a pushed
// screen). Headless: the captured draw entries are kept, together with the last clear; the
// texture is a Texture2D of the render texture's size and pixel format, filtered linearly,
// named "renderTexture#<n>".
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/PixelFormat.h"
#include "platform/engine/TextureHolder.h"

namespace engine {

class Texture2D;

class RenderTexture : public Node, public TextureHolder {
public:
    // Sized in points; anchored at its centre and placed by its anchor like a sprite.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                                 DepthStencilFormat depthStencil = DepthStencilFormat::Depth24Stencil8);
    bool initWithSize(int width, int height, PixelFormat format, DepthStencilFormat depthStencil);

    // Starts drawing into the texture, keeping what it holds.
    void begin();
    // Clears to the colour, depth and stencil values, then starts drawing into the texture.
    void beginWithClear(float r, float g, float b, float a, float depth = 0.0f, int stencil = 0);
    void end();
    bool isDrawing() const { return drawing_; }

    // What the texture holds: the entries drawn into it since its last clear.
    const std::vector<DrawEntry>& getCaptured() const { return captured_; }
    const Color4F& getClearColor() const { return clearColor_; }
    float getClearDepth() const { return clearDepth_; }
    int getClearStencil() const { return clearStencil_; }
    int getBeginCount() const { return beginCount_; }

    PixelFormat getPixelFormat() const { return format_; }
    DepthStencilFormat getDepthStencilFormat() const { return depthStencil_; }
    Texture2D* getTexture() const override { return texture_; }
    // The texture's filtering (linear = anti-aliased).
    void setTextureFilter(TextureFilter filter);
    TextureFilter getTextureFilter() const;
    const std::string& getTextureName() const;

    // One "renderTexture" entry that names the texture.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

    // Called by the renderer for each entry drawn while this is the target.
    void capture(const DrawEntry& entry) { captured_.push_back(entry); }

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    void start(Renderer& renderer, const std::string& detail);

    std::vector<DrawEntry> captured_;
    Color4F clearColor_;
    float clearDepth_ = 0.0f;
    int clearStencil_ = 0;
    int beginCount_ = 0;
    bool drawing_ = false;
    PixelFormat format_ = PixelFormat::RGBA8888;
    DepthStencilFormat depthStencil_ = DepthStencilFormat::Depth24Stencil8;
    Texture2D* texture_ = nullptr;
};

}  // namespace engine
