/*
 * Redirects draw entries into an off-screen texture by placing itself on the renderer's target
 * stack between begin and end. Both begin calls go through start, which logs a marker, pushes the
 * target and sets the drawing flag; end undoes this in reverse. While the target is on top, the
 * renderer passes each kept entry to capture(). When the node itself is drawn, it logs one entry
 * naming its texture and does not replay the captured ones.
 */
#include "platform/engine/RenderTexture.h"

#include <cstdio>
#include <utility>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace engine {
namespace {

int nextTextureNumber() {
    static int counter = 0;
    return ++counter;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format,
                                     DepthStencilFormat depthStencil) {
    RenderTexture* texture = new RenderTexture();
    return finishCreate(texture, texture->initWithSize(width, height, format, depthStencil));
}

bool RenderTexture::initWithSize(int width, int height, PixelFormat format, DepthStencilFormat depthStencil) {
    if (width <= 0 || height <= 0) {
        log("RenderTexture: invalid size %dx%d", width, height);
        return false;
    }
    const Size size(static_cast<float>(width), static_cast<float>(height));
    // The number is used up even if the target cannot be created, so names may skip numbers but do
    // not repeat while the counter runs.
    Texture2D* texture =
        Texture2D::createTarget("renderTexture#" + std::to_string(nextTextureNumber()), size, format);
    if (!texture) return false;
    // This reference is the node's own, dropped by the destructor. The old texture is released
    // only after the new one exists, so a failed second init leaves the node as it was.
    texture->retain();
    safeRelease(texture_);
    texture_ = texture;
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    format_ = format;
    depthStencil_ = depthStencil;
    return true;
}

RenderTexture::~RenderTexture() {
    // A texture destroyed while drawing must not stay the renderer's target.
    if (drawing_) Director::shared().getRenderer().popTarget(this);
    safeRelease(texture_);
}

void RenderTexture::setTextureFilter(TextureFilter filter) {
    if (texture_) texture_->setFilter(filter);
}

TextureFilter RenderTexture::getTextureFilter() const {
    return texture_ ? texture_->getFilter() : TextureFilter::Linear;
}

const std::string& RenderTexture::getTextureName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return texture_ ? texture_->getPath() : none;
}

void RenderTexture::start(Renderer& renderer, const std::string& detail) {
    // The marker names the texture and its size, so that a painter of the log knows where the
    // entries up to the end marker go.
    DrawEntry marker;
    marker.kind = "renderTextureBegin";
    marker.marker = true;
    marker.node = this;
    marker.name = getName();
    marker.text = detail;
    marker.texture = getTextureName();
    marker.contentSize = texture_ ? texture_->getContentSize() : getContentSize();
    // Added before the push, so the marker goes to the screen or an enclosing target and not into
    // this texture's own capture.
    renderer.addEntry(std::move(marker));
    renderer.pushTarget(this);
    drawing_ = true;
    ++beginCount_;
}

void RenderTexture::begin() {
    if (drawing_) {
        log("RenderTexture: begin while already drawing ignored");
        return;
    }
    start(Director::shared().getRenderer(), std::string());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
    if (drawing_) {
        log("RenderTexture: begin while already drawing ignored");
        return;
    }
    // Comes after the drawing check, so an ignored call cannot wipe a capture in progress. Plain
    // begin() skips this and appends to the earlier entries.
    captured_.clear();
    clearColor_ = Color4F(r, g, b, a);
    clearDepth_ = depth;
    clearStencil_ = stencil;
    char detail[96];
    // All zeros give "clear 0,0,0,0 depth 0 stencil 0"; a text over 95 characters is cut to fit.
    std::snprintf(detail, sizeof detail, "clear %g,%g,%g,%g depth %g stencil %d", r, g, b, a, depth, stencil);
    start(Director::shared().getRenderer(), detail);
}

void RenderTexture::end() {
    if (!drawing_) {
        log("RenderTexture: end without begin ignored");
        return;
    }
    Renderer& renderer = Director::shared().getRenderer();
    // Popped before the end marker is added, so that marker too stays out of this capture.
    renderer.popTarget(this);
    drawing_ = false;
    renderer.addMarker("renderTextureEnd", this);
}

void RenderTexture::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    // Static so that each frame passes the very same string: the renderer compares it by identity
    // to reuse last frame's entry without a reset. The fields written below must therefore be
    // written on every draw.
    static const SharedText kRenderTexture("renderTexture");
    DrawEntry& e = newDrawEntry(renderer, kRenderTexture, transform);
    e.texture = getTextureName();
    e.filter = drawnFilterName(getTextureFilter());
    renderer.keepEntry();
}

}  // namespace engine
