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
    const Vec2 corners[4] = {e.transform.transformPoint({0, 0}), e.transform.transformPoint({w, 0}),
                             e.transform.transformPoint({0, h}), e.transform.transformPoint({w, h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (w > 0 && h > 0) {
        return maxX <= clip.getMinX() || minX >= clip.getMaxX() || maxY <= clip.getMinY() ||
               minY >= clip.getMaxY();
    }
    return maxX < clip.getMinX() || minX > clip.getMaxX() || maxY < clip.getMinY() || minY > clip.getMaxY();
}

}  // namespace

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
    log_.clear();
    clips_.clear();
    clippedOut_ = 0;
    culledOut_ = 0;
    phase_ = DrawPhase::Scene;
    ++framesDrawn_;
}

void Renderer::append(DrawEntry&& entry) {
    if (!entry.marker && !clips_.empty()) {
        if (outsideClip(entry, clips_.back())) {
            ++clippedOut_;
            return;
        }
        entry.hasClip = true;
        entry.clipRect = clips_.back();
    }
    entry.phase = phase_;
    entry.target = currentTarget();
    if (RenderTexture* target = currentTarget()) target->capture(entry);
    log_.push_back(std::move(entry));
}

void Renderer::addEntry(DrawEntry entry) {
    append(std::move(entry));
}

void Renderer::addMarker(const std::string& kind, const Node* node, const std::string& text) {
    DrawEntry e;
    e.kind = kind;
    e.marker = true;
    e.node = node;
    if (node) e.name = node->getName();
    e.text = text;
    append(std::move(e));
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

bool Renderer::cullsIn(const CullArea& area, const Rect& box) {
    const bool outside = area.empty || box.getMaxX() < area.local.getMinX() - area.slackX ||
                         box.getMinX() > area.local.getMaxX() + area.slackX ||
                         box.getMaxY() < area.local.getMinY() - area.slackY ||
                         box.getMinY() > area.local.getMaxY() + area.slackY;
    if (outside) ++culledOut_;
    return outside;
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
    targets_.clear();
    clips_.clear();
    clippedOut_ = 0;
    culledOut_ = 0;
    hasScreen_ = false;
    phase_ = DrawPhase::Scene;
    framesDrawn_ = 0;
}

}  // namespace engine
