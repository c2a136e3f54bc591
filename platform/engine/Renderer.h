#pragma once
// The headless renderer: instead of drawing, every draw call appends an entry to the draw log
// of the frame, in drawing order. Tests read the log to see what the screen would show:
// which node, with what world transform, texture or text, colour and opacity, in which part
// of the frame and into which render texture.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Mat4.h"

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
enum class DrawPhase { Background, Veil, Scene, Notification };

const char* drawPhaseName(DrawPhase phase);

struct DrawEntry {
    DrawPhase phase = DrawPhase::Scene;
    // What was drawn: "node", "layerColor", "renderTexture", "sprite", "label", ... or, for
    // markers that record an event rather than a drawing, "renderTextureBegin" and so on.
    std::string kind;
    bool marker = false;
    // Identity only: the node may be gone by the time the log is read.
    const Node* node = nullptr;
    std::string name;
    Mat4 transform;
    Size contentSize;
    std::string texture;
    std::string text;
    // Textured drawings: the rectangle of the texture shown (in points), the mirroring, the
    // texture's filtering ("linear" or "nearest"; empty without a texture) and the name of the
    // sprite frame shown (empty when the picture was not set by frame name).
    Rect textureRect;
    bool flippedX = false;
    bool flippedY = false;
    std::string filter;
    std::string frame;
    // Displayed colour (already multiplied by the opacity when the node's opacity modifies
    // its RGB) and displayed opacity.
    Color3B color = Color3B::white();
    uint8_t opacity = 255;
    std::string program;
    // The render texture the entry was drawn into; null for the screen.
    const RenderTexture* target = nullptr;

    // Animated stand-ins and shapes (docs/engine-animation.md). "particles" and "skeleton":
    // the full path of the data file (the particle file, "<name>.json") and of the skeleton's
    // atlas; the skeleton's animation on track 0, that track and its loop flag.
    std::string dataFile;
    std::string atlasFile;
    std::string animation;
    int track = 0;
    bool loop = false;
    // "particles": emitting now, times started (made to emit from stopped), times reset.
    bool active = false;
    int runCount = 0;
    int resetCount = 0;
    // "drawNode": its shapes in node space and its line width.
    std::vector<DrawShape> shapes;
    float lineWidth = 0.0f;
    // "radialProgress" and "barProgress": the share shown, 0 to 100.
    float percentage = 0.0f;
};

class Renderer {
public:
    // Starts a new frame log (the previous frame's entries are dropped).
    void beginFrame();
    void setPhase(DrawPhase phase) { phase_ = phase; }
    DrawPhase getPhase() const { return phase_; }

    // Appends an entry; phase and target are filled in by the renderer.
    void addEntry(DrawEntry entry);
    // Records an event in the log (a hook call, a snapshot taken) without drawing anything.
    void addMarker(const std::string& kind, const Node* node, const std::string& text = std::string());

    const std::vector<DrawEntry>& frameLog() const { return log_; }
    uint64_t framesDrawn() const { return framesDrawn_; }

    // Render textures route entries drawn between their begin and end into themselves.
    void pushTarget(RenderTexture* target);
    void popTarget(RenderTexture* target);
    RenderTexture* currentTarget() const { return targets_.empty() ? nullptr : targets_.back(); }

    void reset();

private:
    void append(DrawEntry&& entry);

    std::vector<DrawEntry> log_;
    std::vector<RenderTexture*> targets_;
    DrawPhase phase_ = DrawPhase::Scene;
    uint64_t framesDrawn_ = 0;
};

}  // namespace engine
