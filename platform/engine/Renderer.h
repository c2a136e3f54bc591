#pragma once
// The headless renderer: instead of drawing, every draw call appends an entry to the draw log
// of the frame, in drawing order. Tests read the log to see what the screen would show:
// which node, with what world transform, texture or text, colour and opacity, in which part
// of the frame and into which render texture.
//
// Clipping: containers that clip (clipping panels, scroll views) push their world rectangle
// while their subtree is drawn. Entries drawn meanwhile carry the clip (hasClip, clipRect: the
// intersection of every clip pushed, in world points), and an entry whose box lies wholly
// outside the clip is left out of the log.
//
// Culling: a node whose subtree draws wholly outside the clips above it, or outside the screen
// while no render texture is the target, is not visited at all (Node::visit asks culls()), so
// a frame costs what is in view, however many rows a list holds off it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Mat4.h"
#include "platform/engine/SharedText.h"
#include "platform/engine/TextLayout.h"

namespace engine {

class Node;
class RenderTexture;

// A shape of a draw node, in the node's space: a segment from `from` to `to` with round ends of
// the radius, or a filled dot at `from`.
struct DrawShape {
    enum class Kind { Segment, Dot };
    Kind kind = Kind::Dot;
    Vec2 from;
    Vec2 to;
    float radius = 0.0f;
    Color4F color;
};

// The part of the director's frame an entry was drawn in.
// Platform: what the device platform draws over the app (its own dialogs), last of all.
enum class DrawPhase { Background, Veil, Scene, Notification, Platform };

const char* drawPhaseName(DrawPhase phase);

// The strings of an entry are shared with the node that drew it (engine/SharedText.h): recording
// one copies a pointer, and the entry keeps it after the node has gone or changed.
struct DrawEntry {
    DrawPhase phase = DrawPhase::Scene;
    // What was drawn: "node", "layerColor", "renderTexture", "sprite", "label", ... or, for
    // markers that record an event rather than a drawing, "renderTextureBegin" and so on.
    SharedText kind;
    bool marker = false;
    // Identity only: the node may be gone by the time the log is read.
    const Node* node = nullptr;
    SharedText name;
    Mat4 transform;
    Size contentSize;
    SharedText texture;
    SharedText text;
    // Labels: the text area (0 = free, as in docs/engine-labels.md) and the alignment, with which
    // the engine's metrics lay the text out again into lines.
    Size textArea;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    // Textured drawings: the rectangle of the texture shown (in points), the mirroring, the
    // texture's filtering ("linear" or "nearest"; empty without a texture) and the name of the
    // sprite frame shown (empty when the picture was not set by frame name).
    Rect textureRect;
    bool flippedX = false;
    bool flippedY = false;
    SharedText filter;
    SharedText frame;
    // Nine-slice pictures (scale9Sprite, and buttons, image views and loading bars with nine
    // slices enabled): the middle slice, in points of the texture rectangle from its top-left
    // corner (empty: the middle third). The corners keep their size, the edges and the middle
    // stretch to the content size.
    bool scale9 = false;
    Rect capInsets;
    // Displayed colour (already multiplied by the opacity when the node's opacity modifies
    // its RGB) and displayed opacity.
    Color3B color = Color3B::white();
    uint8_t opacity = 255;
    SharedText program;
    // The render texture the entry was drawn into; null for the screen.
    const RenderTexture* target = nullptr;
    bool hasClip = false;
    Rect clipRect;
    // Text drawings: the font (the font file's full path, or the system font's name), its size,
    // the glyphs' colour (shown times the displayed colour and opacity above) and the outline
    // (width 0: none).
    SharedText font;
    float fontSize = 0.0f;
    Color4B textColor = Color4B::white();
    Color4B outlineColor;
    int outlineWidth = 0;
    // Progress drawings (loading bars, sliders, radial and bar progress): the share shown, in
    // percent, 0 to 100.
    float percent = 0.0f;

    // Animated stand-ins and shapes (docs/engine-animation.md). "particles" and "skeleton":
    // the full path of the data file (the particle file, "<name>.json") and of the skeleton's
    // atlas; the skeleton's animation on track 0, that track and its loop flag.
    SharedText dataFile;
    SharedText atlasFile;
    SharedText animation;
    int track = 0;
    bool loop = false;
    // "skeleton" with no size of its own: the content box of the node it decorates (its parent),
    // in the skeleton's node space; empty without a parent of some size, or on a scene.
    Rect around;
    // "particles": emitting now, times started (made to emit from stopped), times reset.
    bool active = false;
    int runCount = 0;
    int resetCount = 0;
    // "drawNode": its shapes in node space and its line width.
    std::vector<DrawShape> shapes;
    float lineWidth = 0.0f;
    // "radialProgress" and "barProgress" (the share shown is `percent`): a radial sweep runs
    // anticlockwise when reversed; the midpoint (0 to 1 of the content box) is the sweep's
    // centre, or where a bar grows from; a bar grows along each axis by its change rate (0: the
    // axis is always whole). "loadingBar": the midpoint is (0, 0.5) for a bar that fills from
    // the left, (1, 0.5) for one that fills from the right.
    bool reverse = false;
    Vec2 midpoint = Vec2(0.5f, 0.5f);
    Vec2 barChangeRate = Vec2(1.0f, 1.0f);

    // Every field back to its default, as a new entry has it; the strings and the shapes keep
    // their storage. A field added above is reset here too.
    void reset();
    // The same but for the fields every node's entry sets first (Node::newDrawEntry): kind,
    // node, name, transform, content size, colour and opacity, which keep the last frame's.
    void resetAllButCommon();
};

// Entries in drawing order, read in place: the renderer's frame log (valid until the next frame
// begins), a render texture's capture or any vector of entries. A copy is made only where a
// vector is asked for.
class DrawEntries {
public:
    DrawEntries() = default;
    DrawEntries(const DrawEntry* first, size_t count) : first_(first), count_(count) {}
    DrawEntries(const std::vector<DrawEntry>& entries) : first_(entries.data()), count_(entries.size()) {}

    const DrawEntry* begin() const { return first_; }
    const DrawEntry* end() const { return first_ + count_; }
    const DrawEntry* data() const { return first_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const DrawEntry& operator[](size_t i) const { return first_[i]; }
    const DrawEntry& front() const { return first_[0]; }
    const DrawEntry& back() const { return first_[count_ - 1]; }
    operator std::vector<DrawEntry>() const { return std::vector<DrawEntry>(begin(), end()); }

private:
    const DrawEntry* first_ = nullptr;
    size_t count_ = 0;
};

class Renderer {
public:
    // Starts a new frame log (the previous frame's entries are dropped).
    void beginFrame();
    void setPhase(DrawPhase phase) { phase_ = phase; }
    DrawPhase getPhase() const { return phase_; }

    // The way a node records its drawing: the next entry of the log, every field at its default
    // (its strings keep the storage of the entry that stood there in an earlier frame, so a frame
    // of the same screen allocates nothing), filled by the caller and then kept with keepEntry.
    // Nothing else is recorded in between.
    DrawEntry& newEntry();
    // The same for Node::newDrawEntry, which sets the common fields (DrawEntry::resetAllButCommon)
    // before anything else: those are left as they were. When the entry that stood there was
    // made with the same kind (the very string, the draw hook's own), nothing is reset: a hook
    // writes the same fields every time it draws (see Node::newDrawEntry), so the others are
    // still at their defaults and the ones it writes are written again. A steady screen's frame
    // thus resets only the entries whose kind moved.
    // Inline, as it runs for every node drawn.
    DrawEntry& newNodeEntry(const SharedText& kind) {
        // The kind is compared as the very string: the entry's copy keeps it alive, so no other
        // string can take its place in between.
        if (used_ < nodeMade_.size() && nodeMade_[used_] && log_[used_].kind.sameAs(kind)) return log_[used_];
        return resetNodeEntry();
    }
    // Keeps the entry newEntry gave: phase, target and clip (hasClip false and an empty
    // clipRect without one) filled in, or left out when it lies wholly outside its clip.
    // Inline, as it runs for every node drawn.
    void keepEntry() {
        if (used_ >= nodeMade_.size()) return;
        DrawEntry& entry = log_[used_];
        if (!entry.marker && !clips_.empty()) {
            if (!clipEntry(entry)) return;
        } else {
            // An entry taken over from the last frame may have had a clip.
            entry.hasClip = false;
            entry.clipRect = Rect();
        }
        entry.phase = phase_;
        RenderTexture* target = currentTarget();
        entry.target = target;
        ++used_;
        if (target) capture(target, entry);
    }
    // Appends an entry made elsewhere (a copy); phase and target are filled in by the renderer.
    void addEntry(DrawEntry entry);
    // Records an event in the log (a hook call, a snapshot taken) without drawing anything.
    void addMarker(const std::string& kind, const Node* node, const std::string& text = std::string());

    DrawEntries frameLog() const { return DrawEntries(log_.data(), used_); }
    uint64_t framesDrawn() const { return framesDrawn_; }

    // Clip rectangles in world points; nested clips intersect. Every push has its pop.
    void pushClip(const Rect& worldRect);
    void popClip();
    bool hasClip() const { return !clips_.empty(); }
    // The intersection of the clips pushed (meaningful while hasClip()).
    const Rect& currentClip() const { return clips_.back(); }
    // Entries of this frame left out because they lay wholly outside their clip.
    size_t clippedOut() const { return clippedOut_; }

    // The screen in world points (the director sets its window every frame); without one only
    // the clips cull.
    void setScreen(const Rect& screen) {
        screen_ = screen;
        hasScreen_ = true;
    }
    void clearScreen() { hasScreen_ = false; }
    // Whether a subtree whose drawn box, in its parent's space, goes through the parent's world
    // transform lies wholly outside the current clip (or an empty one), or outside the screen
    // while drawing to it. Touching an edge is not outside: the entry test above decides those.
    // A subtree culled is counted.
    bool culls(const Mat4& parentTransform, const Rect& box);
    // Subtrees of this frame left out by culls() and cullsIn().
    size_t culledOut() const { return culledOut_; }

    // The same test for the children of one node at a time: the area that culls() tests
    // against, taken once into the node's space, where each child's box is compared as it is.
    // Only for a world transform that keeps the axes upright (no turn); otherwise, and when
    // nothing culls, `upright` is false and each child is tested by culls().
    struct CullArea {
        bool upright = false;
        bool empty = false;
        Rect local;
        float slackX = 0;
        float slackY = 0;
    };
    CullArea cullAreaIn(const Mat4& world) const;
    // Inline, as it runs once for every child of a list, most of them rows out of view.
    bool cullsIn(const CullArea& area, const Rect& boxInNodeSpace) {
        const bool outside = area.empty || boxInNodeSpace.getMaxX() < area.local.getMinX() - area.slackX ||
                             boxInNodeSpace.getMinX() > area.local.getMaxX() + area.slackX ||
                             boxInNodeSpace.getMaxY() < area.local.getMinY() - area.slackY ||
                             boxInNodeSpace.getMinY() > area.local.getMaxY() + area.slackY;
        if (outside) ++culledOut_;
        return outside;
    }

    // Render textures route entries drawn between their begin and end into themselves.
    void pushTarget(RenderTexture* target);
    void popTarget(RenderTexture* target);
    RenderTexture* currentTarget() const { return targets_.empty() ? nullptr : targets_.back(); }

    void reset();

private:
    // What culls: false when nothing does.
    bool cullingArea(Rect& area) const;
    // newNodeEntry when the entry cannot be taken over as it is.
    DrawEntry& resetNodeEntry();
    // The next entry's place, the log grown when it is full.
    void growLog(bool nodeMade);
    // keepEntry under a clip: false (counted) when the entry lies wholly outside it, otherwise
    // the clip filled in.
    bool clipEntry(DrawEntry& entry);
    static void capture(RenderTexture* target, const DrawEntry& entry);

    // The entries of this frame are the first used_; the others are kept for their storage.
    std::vector<DrawEntry> log_;
    // For each entry of log_: 1 when newNodeEntry made it (its kind then says which fields are
    // set), 0 when newEntry or addEntry did.
    std::vector<uint8_t> nodeMade_;
    size_t used_ = 0;
    std::vector<RenderTexture*> targets_;
    std::vector<Rect> clips_;
    size_t clippedOut_ = 0;
    size_t culledOut_ = 0;
    Rect screen_;
    bool hasScreen_ = false;
    DrawPhase phase_ = DrawPhase::Scene;
    uint64_t framesDrawn_ = 0;
};

}  // namespace engine
