#include "platform/engine/Renderer.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/RenderTexture.h"

namespace engine {

const char* drawPhaseName(DrawPhase phase) {
    switch (phase) {
        case DrawPhase::Background: return "background";
        case DrawPhase::Veil: return "veil";
        case DrawPhase::Scene: return "scene";
        case DrawPhase::Notification: return "notification";
    }
    return "unknown";
}

void Renderer::beginFrame() {
    log_.clear();
    phase_ = DrawPhase::Scene;
    ++framesDrawn_;
}

void Renderer::append(DrawEntry&& entry) {
    entry.phase = phase_;
    entry.target = currentTarget();
    if (RenderTexture* target = currentTarget()) target->capture(entry);
    log_.push_back(std::move(entry));
}

void Renderer::addEntry(DrawEntry entry) { append(std::move(entry)); }

void Renderer::addMarker(const std::string& kind, const Node* node, const std::string& text) {
    DrawEntry e;
    e.kind = kind;
    e.marker = true;
    e.node = node;
    if (node) e.name = node->getName();
    e.text = text;
    append(std::move(e));
}

void Renderer::pushTarget(RenderTexture* target) { targets_.push_back(target); }

void Renderer::popTarget(RenderTexture* target) {
    auto it = std::find(targets_.rbegin(), targets_.rend(), target);
    if (it != targets_.rend()) targets_.erase(std::next(it).base());
}

void Renderer::reset() {
    log_.clear();
    targets_.clear();
    phase_ = DrawPhase::Scene;
    framesDrawn_ = 0;
}

}  // namespace engine
