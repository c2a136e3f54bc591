#pragma once
// Turns a frame's draw log into pixels on an SDL renderer: what a person would see of the
// frame. The painter reads only the log (the nodes may be gone by then), so a log captured by
// a test paints the same as the director's own.
//
// What each kind shows, in log order, in the node's world transform (rotation, scale,
// mirroring and the turn about the node's own axes of an orbit or card flip, as a general affine
// quad: a card turned about its vertical axis shows cos(angle) of its width, edge-on nothing),
// tinted by the displayed colour and opacity:
//  - "sprite", "imageView", "button", "scale9Sprite", "slider", "sliderProgress",
//    "sliderBall": the picture of `texture` over the content box (the texture rectangle of it
//    when one is recorded, flipped as recorded; a nine-slice picture in nine slices, its corners
//    kept at their size); a texture that is a render texture's (the tiles
//    of a tile fade) shows what that render texture holds; "loadingBar": its `percent` of the
//    box from the side it fills from, showing its recorded (filled) part of the picture; a
//    picture that does not load is an outlined, crossed box of the content size with the
//    file's name;
//  - "label": the text in its font at its size and colour, with its outline, each line laid
//    out by the engine's metrics (docs/engine-labels.md) and the real glyphs fitted into that
//    line's box; "textField": its line from its left edge; "textBMFont": its text fitted into
//    the content box; a font file that is missing is drawn in DejaVu Sans, as is every system
//    font and bitmap font; a character the font lacks is drawn in the first fallback that has
//    it (DejaVu Sans, then the CJK font), and one no font has shows as the font's box and is
//    counted (Counts::missingGlyphs);
//  - "layerColor": the content box filled with the colour; "textCursor": with `textColor`;
//  - "renderTexture": what was drawn into that render texture (kept from frame to frame, as
//    the texture keeps its pixels, for as long as the engine's texture of that name exists:
//    after each paint the pixels of render textures that are gone are dropped); the entries
//    between a "renderTextureBegin" marker and its end marker go into it instead of the screen;
//  - "particles", only while `active`: a cloud of 24 soft dots in the particle file's start
//    colour (white when the file names none) over a circle of half the smaller side of the
//    content box about its centre, or of 40 points about the node's position when the box is
//    empty;
//  - "skeleton": a translucent cyan box of the content size (or, when it has none, just around
//    its label, centred on the node's position) labelled "<data file's name>: <animation>"; one
//    with no size that records the box of the node it decorates (`around`, a focus highlight)
//    is a cyan frame just outside that box with the label above it, nothing over the node;
//  - "drawNode": its shapes in order, in their colours: a segment as a band of twice its
//    radius (the line width when the radius is 0) with round ends, a dot as a filled circle;
//  - "radialProgress": the `percent` share of the sprite's picture swept clockwise from twelve
//    o'clock about the midpoint (anticlockwise when reversed); "barProgress": the part of the
//    picture that grows from the midpoint, on each axis by the change rate;
//  - every other kind ("node", "spriteBatch", kinds added later) and every marker: nothing.
// An entry with a clip shows only inside its clip rectangle (design points); the grey program
// draws the grey of the pixels.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
namespace render {

class FontStore;
class PictureStore;

class FramePainter {
public:
    // Paints into the renderer's default target, outputWidth × outputHeight pixels showing the
    // design size, each axis scaled on its own (the engine's exact fit).
    FramePainter(SDL_Renderer* renderer, const Size& designSize, int outputWidth, int outputHeight);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    void setOutputSize(int width, int height);
    // What the output shows where nothing is drawn; opaque black by default.
    void setClearColor(const Color4B& color) { clearColor_ = color; }

    // Clears the output, then draws the drawings of the log in order.
    void paint(const std::vector<DrawEntry>& log);

    // What the last paint did: drawings, placeholders of missing pictures, and the characters
    // of its texts that no font could draw (each shows as the font's box), with the texts that
    // hold them (each once, in drawing order).
    struct Counts {
        int drawn = 0;
        int placeholders = 0;
        int missingGlyphs = 0;
        std::vector<std::string> textsWithMissingGlyphs;
        // Characters of text the paint drew: only those in view, however long the texts are.
        int64_t glyphs = 0;
    };
    const Counts& lastCounts() const { return counts_; }
    // The render textures whose pixels are kept (one for each render texture that exists and
    // was drawn into).
    size_t keptRenderTextures() const { return targets_.size(); }

private:
    // Where an entry goes: the screen or a render texture, with its pixel mapping.
    struct Surface {
        SDL_Texture* target = nullptr;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    struct RenderTarget {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        Size points;
    };
    struct TextImage {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Characters of the text that no font of the chain provides.
        int missing = 0;
        uint64_t lastPaint = 0;
    };
    struct ActiveTarget {
        const void* node;
        std::string name;
    };

    void beginTarget(const DrawEntry& marker);
    void endTarget(const DrawEntry& marker);
    bool surfaceFor(const DrawEntry& entry, Surface& surface);
    bool applyClip(const DrawEntry& entry, const Surface& surface);

    // The texture a textured drawing shows (a picture file or a render texture), with the
    // texture coordinates of its texture rectangle (flipped as recorded) and its tint. False
    // when there is nothing to draw; a picture that does not load has drawn its placeholder.
    struct Source {
        SDL_Texture* texture = nullptr;
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 1.0f;
        float v1 = 1.0f;
        bool wholePicture = true;
        // The size in points of the part of the picture shown.
        Size points;
        bool grey = false;
        Color4B tint;
        // A grey copy made for this drawing only; releaseSource destroys it.
        SDL_Texture* temporary = nullptr;
    };
    bool pictureOf(const DrawEntry& entry, const Surface& surface, Source& source);
    static void releaseSource(Source& source);
    SDL_Texture* greyCopyOf(const RenderTarget& target, const DrawEntry& entry, const Surface& surface);

    void drawPicture(const DrawEntry& entry, const Surface& surface, bool partial);
    // The source's picture in nine slices over a box of node space (Renderer.h, capInsets).
    void nineSlices(const DrawEntry& entry, const Source& source, const Rect& box, const Surface& surface);
    void drawRenderTexture(const DrawEntry& entry, const Surface& surface);
    void drawFill(const DrawEntry& entry, const Surface& surface, const Color4B& fill);
    void drawParticles(const DrawEntry& entry, const Surface& surface);
    void drawSkeleton(const DrawEntry& entry, const Surface& surface);
    void drawShapes(const DrawEntry& entry, const Surface& surface);
    void drawProgress(const DrawEntry& entry, const Surface& surface, bool radial);
    // Labels lay their text out as recorded; a text field shows one line from its left edge; any
    // other text (and a label that records no font size) fills its content box, centred.
    enum class TextMode { Label, Field, Box };
    void drawText(const DrawEntry& entry, const Surface& surface, TextMode mode);
    void drawPlaceholder(const DrawEntry& entry, const Surface& surface);
    // An outlined box of the content size (or around the label when the node has none), with
    // the label at its top left.
    struct BoxLook {
        Color4B outline;
        Color4B fill = Color4B(0, 0, 0, 0);
        bool crossed = false;
    };
    void labelledBox(const DrawEntry& entry, const Surface& surface, const std::string& label,
                     const BoxLook& look);

    // A textured (or, with no texture, filled) quad over a rectangle of node space.
    void quad(SDL_Texture* texture, const Mat4& transform, const Rect& nodeRect, float u0, float v0, float u1,
              float v1, const Color4B& color, const Surface& surface);
    // Triangles from the centre to each pair of neighbouring rim points (closed: the last one
    // back to the first), over points of node space: textured, or coloured per vertex.
    struct FanPoint {
        Vec2 at;
        float u = 0.0f;
        float v = 0.0f;
        Color4B color;
    };
    void fan(SDL_Texture* texture, const Mat4& transform, const FanPoint& centre,
             const std::vector<FanPoint>& rim, bool closed, const Surface& surface);
    // A filled circle of node space; a soft one fades from its colour at the centre to clear
    // at its rim.
    void disc(const Mat4& transform, const Vec2& centre, float radius, const Color4B& color, bool soft,
              const Surface& surface);
    // A band from one point to another, radius wide on each side, with round ends.
    void capsule(const Mat4& transform, const Vec2& from, const Vec2& to, float radius, const Color4B& color,
                 const Surface& surface);
    // Points along a circle of the radius: enough that its edge looks round at its size on the
    // output.
    int rimPointsFor(const Mat4& transform, float radius, const Surface& surface) const;
    // The start colour of a particle file, read once per file.
    Color4B particleColourOf(const std::string& file);

    // The rendered text (white glyphs on transparent), cached between paints: each character in
    // the first font of the chain that has it (the named font, DejaVu Sans, the CJK font).
    const TextImage* textImage(const std::string& fontFile, int pixelSize, int outline,
                               const std::string& text);
    // Draws one line of text into a box of node space.
    struct TextLook {
        std::string font;
        Color4B color = Color4B::white();
        Color4B outlineColor;
        int outlineWidth = 0;
    };
    void textLine(const DrawEntry& entry, const Mat4& transform, const Surface& surface,
                  const std::string& text, const Rect& box, TextHAlignment alignment, float fontSize,
                  const TextLook& look, bool grey);
    // The part of node space that can show on the surface (inside the entry's clip).
    static Rect visibleInNodeSpace(const DrawEntry& entry, const Mat4& transform, const Surface& surface);
    void forgetUnused();

    SDL_Renderer* renderer_;
    Size design_;
    int outputWidth_;
    int outputHeight_;
    Color4B clearColor_ = Color4B::black();
    std::unique_ptr<PictureStore> pictures_;
    std::unique_ptr<FontStore> fonts_;
    std::map<std::string, RenderTarget> targets_;
    std::map<std::string, TextImage> texts_;
    std::map<std::string, Color4B> particleColours_;
    std::vector<ActiveTarget> active_;
    uint64_t paints_ = 0;
    Counts counts_;
};

}  // namespace render
}  // namespace engine
