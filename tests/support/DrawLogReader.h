#pragma once
// Reads a draw log (a frame's, or what a render texture captured): entries drawn to the
// screen or into a given target, lookups by node and kind, and the order of phases.
#include <string>
#include <vector>

#include "platform/engine/Renderer.h"

namespace testsupport {

class DrawLogReader {
public:
    // The director's log of the last frame drawn.
    DrawLogReader();
    explicit DrawLogReader(std::vector<engine::DrawEntry> entries);

    const std::vector<engine::DrawEntry>& entries() const { return entries_; }
    // Drawings (no markers) that went to the screen.
    std::vector<engine::DrawEntry> onScreen() const;
    // Drawings (no markers) that went into the render texture.
    std::vector<engine::DrawEntry> into(const engine::RenderTexture* target) const;
    // Index of the first drawing of the node, or -1.
    int indexOf(const engine::Node* node) const;
    const engine::DrawEntry* find(const engine::Node* node) const;
    // Whether the node drew anything (an entry left out by a clip does not count).
    bool drawn(const engine::Node* node) const { return indexOf(node) >= 0; }
    // The drawings of one kind, in order.
    std::vector<const engine::DrawEntry*> ofKind(const std::string& kind) const;
    int count(const std::string& kind) const;
    std::vector<const engine::DrawEntry*> markers(const std::string& kind) const;
    // The phases in drawing order, each run of equal phases once.
    std::vector<engine::DrawPhase> phases() const;
    // Names of the drawn nodes in order ("name" or the kind when unnamed), screen only.
    std::vector<std::string> screenNames() const;

private:
    std::vector<engine::DrawEntry> entries_;
};

}  // namespace testsupport
