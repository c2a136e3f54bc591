#pragma once
// Reads a draw log (a frame's, or what a render texture captured): entries drawn to the
// screen or into a given target, lookups by node and kind, and the order of phases; and what a
// player would see of it (docs/screen-tests.md, "What the player sees"):
//  - seen(node): the node (or, when it draws nothing itself, one of its descendants) was drawn
//    to the screen with some opacity, the centre of its box lies inside the design area and
//    inside every clip above it, and no later opaque drawing (other than the node's own
//    descendants) covers that centre;
//  - seenText(text): some drawn text (a label, a text field, a bitmap-font text) showing
//    exactly that text is seen;
//  - drawnRect(node): the world rectangle painted for the node and its descendants.
// Whether a later drawing is opaque at a point is the opaque probe's to say; the default takes
// colour layers, pictures and render textures drawn at full opacity as opaque over their box,
// and text, shapes, particles and stand-in boxes as see-through. The screen harness installs a
// probe that reads the picture's own pixel there, so a pointer with a transparent background
// covers nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"

namespace engine {
class Node;
}  // namespace engine

namespace testsupport {

class DrawLogReader {
public:
    // Whether the drawing paints an opaque pixel at the point (in its node space, the content
    // box running from (0, 0) to its size).
    using OpaqueProbe = std::function<bool(const engine::DrawEntry& entry, const engine::Vec2& local)>;

    // The director's log of the last frame drawn.
    DrawLogReader();
    explicit DrawLogReader(std::vector<engine::DrawEntry> entries);

    // The design area (default 1364 x 768, from the lower-left corner) and the opaque probe.
    void setDesignArea(const engine::Rect& area) { design_ = area; }
    void setOpaqueProbe(OpaqueProbe probe) { probe_ = std::move(probe); }
    // The default probe (see above).
    static bool opaqueOverItsBox(const engine::DrawEntry& entry, const engine::Vec2& local);

    // What the player sees. The results say why not, for the test's message.
    ::testing::AssertionResult seen(const engine::Node* node) const;
    // Any screen drawing of a node of that name (nodes alive or gone) that is seen.
    ::testing::AssertionResult seen(const std::string& name) const;
    ::testing::AssertionResult seenText(const std::string& text) const;
    // As seenText, for a drawn text that holds the part.
    ::testing::AssertionResult seenTextContaining(const std::string& part) const;
    // The texts drawn to the screen, in order (for messages).
    std::vector<std::string> screenTexts() const;
    // The smallest world rectangle holding every screen drawing of the node and its
    // descendants, each cut to its clip; an empty rectangle at (0, 0) when none was drawn.
    engine::Rect drawnRect(const engine::Node* node) const;
    // The world-space box (the bounding rectangle of the content box through the transform) of
    // a drawing, cut to its clip.
    static engine::Rect boxOf(const engine::DrawEntry& entry);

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
    // Whether the screen drawing at the index is seen (the nodes whose later drawings cannot
    // cover it: the drawing's node and its descendants).
    ::testing::AssertionResult entrySeen(size_t index, const std::vector<const engine::Node*>& own) const;
    ::testing::AssertionResult textSeen(const std::function<bool(const std::string&)>& match,
                                        const std::string& what) const;

    std::vector<engine::DrawEntry> entries_;
    engine::Rect design_ = engine::Rect(0, 0, 1364, 768);
    OpaqueProbe probe_ = &DrawLogReader::opaqueOverItsBox;
};

}  // namespace testsupport
