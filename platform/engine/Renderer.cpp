#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/RenderTexture.h"

namespace engine {
namespace {

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Whether the entry's box (its content rectangle through its world transform) lies wholly
// outside the clip. A box with an area must overlap the clip with an area of its own; a box
// without one (a plain node, an empty text) is kept when it lies inside or on the clip's edge.
// Nothing is inside an empty clip.
bool outsideClip(const DrawEntry& e, const Rect& clip) {
    if (clip.size.width <= 0 || clip.size.height <= 0) return true;
    const float w = e.contentSize.width;
    const float h = e.contentSize.height;
    // The four corners (0, 0), (w, 0), (0, h), (w, h) through the transform, as transformPoint
    // takes them, without its products by 0.
    const float* m = e.transform.m;
    if (m[1] == 0 && m[4] == 0) {
        // Upright (no turn, no shear): the corners span m12 .. m12 + m0 w and m13 .. m13 + m5 h.
        // The same figures as below, whose products by 0 add nothing, in a quarter of the work.
        const float x0 = m[12], x1 = float(double(m[0]) * w + m[12]);
        const float y0 = m[13], y1 = float(double(m[5]) * h + m[13]);
        const float minX = std::min(x0, x1), maxX = std::max(x0, x1);
        const float minY = std::min(y0, y1), maxY = std::max(y0, y1);
        if (w > 0 && h > 0) {
            return maxX <= clip.getMinX() || minX >= clip.getMaxX() || maxY <= clip.getMinY() ||
                   minY >= clip.getMaxY();
        }
        return maxX < clip.getMinX() || minX > clip.getMaxX() || maxY < clip.getMinY() || minY > clip.getMaxY();
    }
    const double ax = double(m[0]) * w, ay = double(m[1]) * w;
    const double bx = double(m[4]) * h, by = double(m[5]) * h;
    const double xs[4] = {double(m[12]), ax + m[12], bx + m[12], ax + bx + m[12]};
    const double ys[4] = {double(m[13]), ay + m[13], by + m[13], ay + by + m[13]};
    float minX = float(xs[0]), maxX = minX, minY = float(ys[0]), maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, float(xs[i]));
        maxX = std::max(maxX, float(xs[i]));
        minY = std::min(minY, float(ys[i]));
        maxY = std::max(maxY, float(ys[i]));
    }
    if (w > 0 && h > 0) {
        return maxX <= clip.getMinX() || minX >= clip.getMaxX() || maxY <= clip.getMinY() ||
               minY >= clip.getMaxY();
    }
    return maxX < clip.getMinX() || minX > clip.getMaxX() || maxY < clip.getMinY() || minY > clip.getMaxY();
}

}  // namespace

void DrawEntry::resetAllButCommon() {
    phase = DrawPhase::Scene;
    marker = false;
    texture.clear();
    text.clear();
    textArea = Size();
    hAlignment = TextHAlignment::Left;
    vAlignment = TextVAlignment::Top;
    textureRect = Rect();
    flippedX = false;
    flippedY = false;
    filter.clear();
    frame.clear();
    scale9 = false;
    capInsets = Rect();
    program.clear();
    target = nullptr;
    hasClip = false;
    clipRect = Rect();
    font.clear();
    fontSize = 0.0f;
    textColor = Color4B::white();
    outlineColor = Color4B();
    outlineWidth = 0;
    percent = 0.0f;
    dataFile.clear();
    atlasFile.clear();
    animation.clear();
    track = 0;
    loop = false;
    around = Rect();
    active = false;
    runCount = 0;
    resetCount = 0;
    shapes.clear();
    lineWidth = 0.0f;
    reverse = false;
    midpoint = Vec2(0.5f, 0.5f);
    barChangeRate = Vec2(1.0f, 1.0f);
}

void DrawEntry::reset() {
    resetAllButCommon();
    kind.clear();
    node = nullptr;
    name.clear();
    transform = Mat4();
    contentSize = Size();
    color = Color3B::white();
    opacity = 255;
}

const char* drawPhaseName(DrawPhase phase) {
    switch (phase) {
        case DrawPhase::Background:
            return "background";
        case DrawPhase::Veil:
            return "veil";
        case DrawPhase::Scene:
            return "scene";
        case DrawPhase::Notification:
            return "notification";
        case DrawPhase::Platform:
            return "platform";
    }
    return "unknown";
}

void Renderer::beginFrame() {
    used_ = 0;
    clips_.clear();
    clippedOut_ = 0;
    culledOut_ = 0;
    phase_ = DrawPhase::Scene;
    ++framesDrawn_;
}

void Renderer::growLog(bool nodeMade) {
    // A screen draws some tens of entries: room for them from the first, not grown one by one.
    constexpr size_t kFirstRoom = 64;
    if (log_.capacity() == 0) {
        log_.reserve(kFirstRoom);
        nodeMade_.reserve(kFirstRoom);
    }
    log_.emplace_back();
    nodeMade_.push_back(nodeMade ? 1 : 0);
}

DrawEntry& Renderer::newEntry() {
    if (used_ == log_.size()) {
        growLog(false);
    } else {
        log_[used_].reset();
        nodeMade_[used_] = 0;
    }
    return log_[used_];
}

DrawEntry& Renderer::resetNodeEntry() {
    if (used_ == log_.size()) {
        growLog(true);
        return log_.back();
    }
    DrawEntry& entry = log_[used_];
    entry.resetAllButCommon();
    nodeMade_[used_] = 1;
    return entry;
}

bool Renderer::clipEntry(DrawEntry& entry) {
    if (outsideClip(entry, clips_.back())) {
        ++clippedOut_;
        return false;
    }
    entry.hasClip = true;
    entry.clipRect = clips_.back();
    return true;
}

void Renderer::capture(RenderTexture* target, const DrawEntry& entry) {
    target->capture(entry);
}

void Renderer::addEntry(DrawEntry entry) {
    newEntry() = std::move(entry);
    keepEntry();
}

void Renderer::addMarker(const std::string& kind, const Node* node, const std::string& text) {
    DrawEntry& e = newEntry();
    e.kind = kind;
    e.marker = true;
    e.node = node;
    if (node) e.name = node->getName();
    e.text = text;
    keepEntry();
}

namespace {
// A little slack, so that rounding never takes away what the entry test would keep.
constexpr float kCullSlack = 0.01f;
}  // namespace

bool Renderer::cullingArea(Rect& area) const {
    const bool toScreen = hasScreen_ && targets_.empty();
    if (clips_.empty() && !toScreen) return false;
    area = clips_.empty() ? screen_ : clips_.back();
    if (!clips_.empty() && toScreen) area = intersection(area, screen_);
    return true;
}

bool Renderer::culls(const Mat4& parentTransform, const Rect& box) {
    Rect area;
    if (!cullingArea(area)) return false;
    bool outside = area.size.width <= 0 || area.size.height <= 0;
    if (!outside) {
        const Rect world = parentTransform.transformBox(box);
        outside = world.getMaxX() < area.getMinX() - kCullSlack || world.getMinX() > area.getMaxX() + kCullSlack ||
                  world.getMaxY() < area.getMinY() - kCullSlack || world.getMinY() > area.getMaxY() + kCullSlack;
    }
    if (outside) ++culledOut_;
    return outside;
}

Renderer::CullArea Renderer::cullAreaIn(const Mat4& world) const {
    CullArea out;
    Rect area;
    if (!cullingArea(area)) return out;
    const float* m = world.m;
    // x' = sx * x + tx, y' = sy * y + ty, and nothing else.
    if (m[1] != 0 || m[4] != 0 || m[0] == 0 || m[5] == 0 || m[3] != 0 || m[7] != 0 || m[15] != 1) return out;
    out.upright = true;
    out.empty = area.size.width <= 0 || area.size.height <= 0;
    if (out.empty) return out;
    const double sx = m[0], sy = m[5], tx = m[12], ty = m[13];
    const double x0 = (area.getMinX() - tx) / sx, x1 = (area.getMaxX() - tx) / sx;
    const double y0 = (area.getMinY() - ty) / sy, y1 = (area.getMaxY() - ty) / sy;
    out.local = Rect(float(std::min(x0, x1)), float(std::min(y0, y1)), float(std::fabs(x1 - x0)),
                     float(std::fabs(y1 - y0)));
    out.slackX = float(kCullSlack / std::fabs(sx));
    out.slackY = float(kCullSlack / std::fabs(sy));
    return out;
}

void Renderer::pushClip(const Rect& worldRect) {
    clips_.push_back(clips_.empty() ? worldRect : intersection(clips_.back(), worldRect));
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void Renderer::pushTarget(RenderTexture* target) {
    targets_.push_back(target);
}

void Renderer::popTarget(RenderTexture* target) {
    auto it = std::find(targets_.rbegin(), targets_.rend(), target);
    if (it != targets_.rend()) targets_.erase(std::next(it).base());
}

void Renderer::reset() {
    log_.clear();
    log_.shrink_to_fit();
    nodeMade_.clear();
    nodeMade_.shrink_to_fit();
    used_ = 0;
    targets_.clear();
    clips_.clear();
    clippedOut_ = 0;
    culledOut_ = 0;
    hasScreen_ = false;
    phase_ = DrawPhase::Scene;
    framesDrawn_ = 0;
}

}  // namespace engine
