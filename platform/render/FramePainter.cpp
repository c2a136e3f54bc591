/*
 * Repaints a whole frame from a log of drawings: paint() clears the output, walks the entries in
 * order and sends each to the method for its kind. Before that, surfaceFor() picks the output or a
 * render texture with its scale, and applyClip() sets the clip on it. Pictures, slices, fills and
 * text end in quad(), which maps node space (y up) to pixels (y down). Markers in the log keep
 * active_, the list of render textures open for drawing. Their pixels persist in targets_ between
 * paints and rendered text in texts_, until forgetUnused() trims both after the last entry.
 */
#include "platform/render/FramePainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/FontStore.h"
#include "platform/render/PaintHelpers.h"
#include "platform/render/PictureStore.h"

namespace engine {
namespace render {

using namespace paint;

namespace {

// Text is rendered at most this many pixels high; larger labels are scaled up from it.
constexpr int kMaxFontPixels = 256;
// The placeholder of a missing picture: its outline colour and the size of its file name.
constexpr Color4B kPlaceholderColor(255, 0, 255, 255);
constexpr float kPlaceholderFontSize = 12.0f;
// The engine names the textures of its render textures so.
constexpr const char* kRenderTexturePrefix = "renderTexture#";
// Cached text images not used for this many paints are dropped.
constexpr uint64_t kTextKeepPaints = 60;

}  // namespace

// The renderer is borrowed and must outlive the painter, whose destructor destroys textures made
// with it. The output size is in pixels and the design size in points; their ratio scales
// everything drawn to the output.
FramePainter::FramePainter(SDL_Renderer* renderer, const Size& designSize, int outputWidth, int outputHeight)
    : renderer_(renderer),
      design_(designSize),
      outputWidth_(outputWidth),
      outputHeight_(outputHeight),
      pictures_(std::make_unique<PictureStore>(renderer)),
      fonts_(std::make_unique<FontStore>()) {}

FramePainter::~FramePainter() {
    for (auto& entry : targets_) SDL_DestroyTexture(entry.second.texture);
    for (auto& entry : texts_) SDL_DestroyTexture(entry.second.texture);
}

// Nothing is rebuilt here. The next begin marker compares its texture's pixel size and makes a new
// one if it differs, losing the old pixels: with a design 640 wide, going from 1280 to 1920 output
// pixels takes a 100-point texture from 200 to 300 pixels.
void FramePainter::setOutputSize(int width, int height) {
    outputWidth_ = width;
    outputHeight_ = height;
}

// --- The frame ------------------------------------------------------------------------------

void FramePainter::paint(const std::vector<DrawEntry>& log) {
    ++paints_;
    pictures_->beginPaint();
    counts_ = Counts();
    active_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    // The clear comes first, so an empty design size still gives a blank frame; going on would
    // divide by zero in surfaceFor() and beginTarget().
    if (design_.width <= 0 || design_.height <= 0) return;

    for (const DrawEntry& entry : log) {
        // Markers draw nothing, but their place in the log matters: a begin has to come before the
        // entries drawn into its texture, and an end closes it for those that follow.
        if (entry.marker) {
            if (entry.kind == "renderTextureBegin") beginTarget(entry);
            if (entry.kind == "renderTextureEnd") endTarget(entry);
            continue;
        }
        if (entry.opacity == 0) continue;
        Surface surface;
        // surfaceFor() also switches SDL's render target, and the clip applies to the current
        // target, so applyClip() has to follow it. Either may refuse the entry: its render texture
        // is not open, or its clip shows nothing.
        if (!surfaceFor(entry, surface)) continue;
        if (!applyClip(entry, surface)) continue;
        const std::string& kind = entry.kind;
        if (kind == "sprite" || kind == "imageView" || kind == "button" || kind == "scale9Sprite" ||
            kind == "slider" || kind == "sliderProgress" || kind == "sliderBall") {
            drawPicture(entry, surface, false);
        } else if (kind == "loadingBar") {
            drawPicture(entry, surface, true);
        } else if (kind == "label") {
            drawText(entry, surface, TextMode::Label);
        } else if (kind == "textField") {
            drawText(entry, surface, TextMode::Field);
        } else if (kind == "textBMFont") {
            drawText(entry, surface, TextMode::Box);
        } else if (kind == "layerColor") {
            drawFill(entry, surface, tintOf(entry));
        } else if (kind == "textCursor") {
            const Color4B& c = entry.textColor;
            drawFill(entry, surface,
                     Color4B(mul(c.r, entry.color.r), mul(c.g, entry.color.g), mul(c.b, entry.color.b),
                             mul(c.a, entry.opacity)));
        } else if (kind == "renderTexture") {
            drawRenderTexture(entry, surface);
        } else if (kind == "particles") {
            drawParticles(entry, surface);
        } else if (kind == "skeleton") {
            drawSkeleton(entry, surface);
        } else if (kind == "drawNode") {
            drawShapes(entry, surface);
        } else if (kind == "radialProgress" || kind == "barProgress") {
            drawProgress(entry, surface, kind == "radialProgress");
        }
    }
    // Leaves the renderer on the output without a clip, whatever the last entry used;
    // forgetUnused() may then destroy a texture that was the target a moment ago.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    forgetUnused();
}

void FramePainter::forgetUnused() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last used in paint 100 survives paint 160 (a difference of 60) and is dropped at
        // the end of paint 161.
        if (paints_ - it->second.lastPaint > kTextKeepPaints) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    // A render texture's pixels live as long as its texture: once no render texture (nor a
    // sprite showing one) holds it, nothing can show them again.
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!Texture2D::isLiveTarget(it->first)) {
            SDL_DestroyTexture(it->second.texture);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- Render textures ------------------------------------------------------------------------

void FramePainter::beginTarget(const DrawEntry& marker) {
    // Without a name or a size nothing is pushed on active_, so surfaceFor() refuses the entries
    // meant for this texture.
    if (marker.texture.empty() || marker.contentSize.width <= 0 || marker.contentSize.height <= 0) return;
    const float sx = outputWidth_ / design_.width;
    const float sy = outputHeight_ / design_.height;
    // Pixel sizes follow the output's scale so that the content stays sharp: with 1280 output
    // pixels over a design of 640, 100 points become 200 pixels. The minimum is 1, since SDL makes
    // no empty textures.
    const int width = std::max(1, static_cast<int>(std::lround(marker.contentSize.width * sx)));
    const int height = std::max(1, static_cast<int>(std::lround(marker.contentSize.height * sy)));
    RenderTarget& target = targets_[marker.texture];
    // A texture whose pixel size is unchanged is kept, with what earlier paints drew into it. A
    // new target texture has undefined contents, hence the clear to transparent below.
    if (!target.texture || target.width != width || target.height != height) {
        if (target.texture) SDL_DestroyTexture(target.texture);
        target.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        target.width = width;
        target.height = height;
        if (!target.texture) {
            log("FramePainter: render texture %s cannot be made: %s", marker.texture.c_str(), SDL_GetError());
            // The failed entry is removed because pictureOf() and drawRenderTexture() take every
            // entry found in targets_ to have a texture. The reference "target" is invalid from
            // here on.
            targets_.erase(marker.texture);
            return;
        }
        SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, target.texture);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    // Set on every begin, as two sizes in points can round to the same pixels and surfaceFor()
    // divides by the points.
    target.points = marker.contentSize;
    float r = 0, g = 0, b = 0, a = 0;
    // Only a marker whose text gives all four numbers clears the texture; otherwise new drawings
    // go on top of the old ones. Each number is limited to 0..1 and scaled to a byte: 0.5 gives
    // 127.5, rounded to 128, and 1.7 gives 255.
    if (std::sscanf(marker.text.c_str(), "clear %f,%f,%f,%f", &r, &g, &b, &a) == 4) {
        auto byte = [](float v) {
            return static_cast<Uint8>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255));
        };
        SDL_SetRenderTarget(renderer_, target.texture);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(r), byte(g), byte(b), byte(a));
        SDL_RenderClear(renderer_);
    }
    active_.push_back({marker.node, marker.texture});
}

void FramePainter::endTarget(const DrawEntry& marker) {
    for (auto it = active_.rbegin(); it != active_.rend(); ++it) {
        if (it->node == marker.node) {
            // The base() of a reverse iterator is the element after the one it names, so stepping
            // on by one first gives the forward iterator of this very element.
            active_.erase(std::next(it).base());
            return;
        }
    }
}

bool FramePainter::surfaceFor(const DrawEntry& entry, Surface& surface) {
    // Fills in where the entry goes: the texture to draw on (null for the output), the pixels per
    // point, and the size in pixels, whose height quad() needs to turn y over.
    if (!entry.target) {
        surface.target = nullptr;
        surface.scaleX = outputWidth_ / design_.width;
        surface.scaleY = outputHeight_ / design_.height;
        surface.width = static_cast<float>(outputWidth_);
        surface.height = static_cast<float>(outputHeight_);
    } else {
        // Drawn into a render texture whose begin marker this log holds; entries of a target
        // the log never opened have nowhere to go.
        const ActiveTarget* active = nullptr;
        for (auto it = active_.rbegin(); it != active_.rend(); ++it) {
            if (it->node == entry.target) {
                active = &*it;
                break;
            }
        }
        if (!active) return false;
        auto found = targets_.find(active->name);
        if (found == targets_.end()) return false;
        const RenderTarget& target = found->second;
        surface.target = target.texture;
        surface.scaleX = target.width / target.points.width;
        surface.scaleY = target.height / target.points.height;
        surface.width = static_cast<float>(target.width);
        surface.height = static_cast<float>(target.height);
    }
    SDL_SetRenderTarget(renderer_, surface.target);
    return true;
}

bool FramePainter::applyClip(const DrawEntry& entry, const Surface& surface) {
    // The previous entry's clip has to be lifted, as SDL keeps it until told otherwise.
    if (!entry.hasClip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    const Rect& clip = entry.clipRect;
    if (!usable(clip.getMinX()) || !usable(clip.getMaxX()) || !usable(clip.getMinY()) ||
        !usable(clip.getMaxY())) {
        return false;
    }
    const long x0 = std::lround(clip.getMinX() * surface.scaleX);
    const long x1 = std::lround(clip.getMaxX() * surface.scaleX);
    // y runs up in the log and down in SDL, so the top row comes from the clip's largest y: on a
    // surface 720 high at scale 2, a clip from y 10 to 60 becomes rows 600 to 700.
    const long y0 = std::lround(surface.height - clip.getMaxY() * surface.scaleY);
    const long y1 = std::lround(surface.height - clip.getMinY() * surface.scaleY);
    // SDL takes an empty clip rectangle for "no clipping"; an empty clip shows nothing.
    if (x1 <= x0 || y1 <= y0) return false;
    SDL_Rect rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                  static_cast<int>(y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

// --- Drawings -------------------------------------------------------------------------------

void FramePainter::quad(SDL_Texture* texture, const Mat4& transform, const Rect& r, float u0, float v0,
                        float u1, float v1, const Color4B& color, const Surface& surface) {
    // The rectangle r is in node space; u0, v0 is the texture position of its top-left corner and
    // u1, v1 that of its bottom-right. Callers mirror a picture by passing u0 > u1 or v0 > v1. A
    // null texture gives a plain fill.
    const Vec2 corners[4] = {Vec2(r.getMinX(), r.getMinY()), Vec2(r.getMaxX(), r.getMinY()),
                             Vec2(r.getMaxX(), r.getMaxY()), Vec2(r.getMinX(), r.getMaxY())};
    // Node space has y up and texture rows run down: the bottom corners take v1.
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v1, v1, v0, v0};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 world = transform.transformPoint(corners[i]);
        vertices[i].position.x = world.x * surface.scaleX;
        vertices[i].position.y = surface.height - world.y * surface.scaleY;
        if (!usable(vertices[i].position.x) || !usable(vertices[i].position.y)) return;
        vertices[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        vertices[i].tex_coord.x = us[i];
        vertices[i].tex_coord.y = vs[i];
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Geometry without a texture blends by the renderer's draw mode, which paint() and
    // beginTarget() set to none; with a texture, the texture's own mode counts.
    if (!texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const Vec2 xAxis = transform.transformVector(Vec2(1, 0));
    const Vec2 yAxis = transform.transformVector(Vec2(0, 1));
    if (texture && std::fabs(xAxis.y) <= 1e-6f && std::fabs(yAxis.x) <= 1e-6f) {
        // An upright picture is copied, not drawn as triangles: SDL's software renderer maps
        // texture coordinates of large triangles wrongly (past about 1024 pixels the picture
        // repeats from its left, cut along the diagonal) and rounds them a pixel off elsewhere.
        int textureWidth = 0;
        int textureHeight = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight) == 0 &&
            textureWidth > 0 && textureHeight > 0) {
            const float left = std::min(vertices[0].position.x, vertices[1].position.x);
            const float right = std::max(vertices[0].position.x, vertices[1].position.x);
            const float top = std::min(vertices[0].position.y, vertices[3].position.y);
            const float bottom = std::max(vertices[0].position.y, vertices[3].position.y);
            // The picture's rows run down: mirrored when the node's corners come the other way
            // round, or its coordinates do.
            const bool mirrorX = (vertices[0].position.x > vertices[1].position.x) != (u0 > u1);
            // In pixels an unmirrored quad has its bottom corner (0) at a larger y than its top
            // corner (3), hence the comparison opposite to the one for x. Two mirrorings cancel
            // out: a node scaled by -1 whose picture is flipped as well is copied straight.
            const bool mirrorY = (vertices[0].position.y < vertices[3].position.y) != (v0 > v1);
            // The source rectangle needs a positive size, so mirroring is left to the flip flags:
            // u from 0.5 to 0.25 on a picture 512 wide gives texels 128 to 256, a width of 128,
            // with mirrorX set.
            const long sx0 = std::lround(std::min(u0, u1) * textureWidth);
            const long sx1 = std::lround(std::max(u0, u1) * textureWidth);
            const long sy0 = std::lround(std::min(v0, v1) * textureHeight);
            const long sy1 = std::lround(std::max(v0, v1) * textureHeight);
            if (sx1 <= sx0 || sy1 <= sy0 || right - left <= 0 || bottom - top <= 0) return;
            const SDL_Rect from{static_cast<int>(sx0), static_cast<int>(sy0), static_cast<int>(sx1 - sx0),
                                static_cast<int>(sy1 - sy0)};
            // Whole pixels, as the rasteriser fills the pixels whose centres the quad covers.
            const float x0 = std::round(left);
            const float y0 = std::round(top);
            // The width is the difference of the rounded edges: 10.4 to 50.6 runs from 10 to 51,
            // so 41 wide. Slices that share an edge meet there without a gap. A quad from 10.1 to
            // 10.4 rounds to width 0 and is left out.
            const SDL_FRect to{x0, y0, std::round(right) - x0, std::round(bottom) - y0};
            if (to.w <= 0 || to.h <= 0) return;
            const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyExF(renderer_, texture, &from, &to, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
            // Modulation stays with the texture, which other entries may share, so it goes back to
            // neutral.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            ++counts_.drawn;
        }
        return;
    }
    if (std::fabs(xAxis.y) > 1e-6f) {
        // A turned quad goes as two calls of one triangle each: SDL's software renderer takes two
        // triangles that form an upright rectangle for a plain copy and loses a quarter turn.
        SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 3);
        SDL_RenderGeometry(renderer_, texture, vertices, 4, indices + 3, 3);
    } else {
        SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
    }
    ++counts_.drawn;
}

bool FramePainter::pictureOf(const DrawEntry& entry, const Surface& surface, Source& source) {
    // Finds what an entry shows: its texture, coordinates, size in points and tint. After true the
    // caller has to call releaseSource(); after false there is nothing to release, and a picture
    // that was not found has had its placeholder drawn already.
    source = Source();
    if (entry.texture.empty()) return false;
    const Rect& rect = entry.textureRect;
    const bool partRecorded = rect.size.width > 0 && rect.size.height > 0;
    source.wholePicture = !partRecorded;
    auto found = targets_.find(entry.texture);
    if (found != targets_.end()) {
        // A sprite of a render texture (the tiles of a tile fade): what the texture holds now.
        RenderTarget& target = found->second;
        if (target.texture == surface.target) return false;
        source.points = partRecorded ? rect.size : target.points;
        if (partRecorded && target.points.width > 0 && target.points.height > 0) {
            // The recorded rectangle is in points from the top-left corner, so dividing by the
            // texture's size in points gives coordinates from 0 to 1: points 40 to 80 of 160
            // become 0.25 to 0.5.
            source.u0 = rect.getMinX() / target.points.width;
            source.u1 = rect.getMaxX() / target.points.width;
            source.v0 = rect.getMinY() / target.points.height;
            source.v1 = rect.getMaxY() / target.points.height;
        }
        source.texture = target.texture;
        source.grey = isGrey(entry);
        if (source.grey) {
            // The grey copy serves this one drawing. Keeping it in source.temporary tells
            // releaseSource() that it is owned, unlike the textures borrowed from targets_ or the
            // picture store.
            source.temporary = greyCopyOf(target, entry, surface);
            if (source.temporary) source.texture = source.temporary;
        }
    } else if (entry.texture.rfind(kRenderTexturePrefix, 0) == 0) {
        // A render texture nothing has drawn into yet holds nothing to show.
        return false;
    } else {
        PictureStore::Picture* picture = pictures_->find(entry.texture);
        if (!picture) {
            drawPlaceholder(entry, surface);
            return false;
        }
        // The texture rectangle is in points, from the picture's top-left corner.
        const float scale = Director::shared().getContentScaleFactor();
        source.points = partRecorded ? rect.size
                                     : Size(picture->width / (scale > 0 ? scale : 1.0f),
                                            picture->height / (scale > 0 ? scale : 1.0f));
        if (partRecorded) {
            // Points times the scale factor are picture pixels: with a factor of 2 and a picture
            // 512 wide, points 64 to 128 become 0.25 to 0.5.
            source.u0 = rect.getMinX() * scale / picture->width;
            source.u1 = rect.getMaxX() * scale / picture->width;
            source.v0 = rect.getMinY() * scale / picture->height;
            source.v1 = rect.getMaxY() * scale / picture->height;
        }
        // The grey program shows the grey of the picture's own pixels, whatever the tint.
        source.grey = isGrey(entry);
        source.texture = source.grey ? pictures_->greyOf(*picture) : picture->texture;
    }
    // The swap comes after either kind of source has set its coordinates. From here u0 belongs to
    // the drawing's left edge, flipped or not, which nineSlices() and the loading bar rely on.
    if (entry.flippedX) std::swap(source.u0, source.u1);
    if (entry.flippedY) std::swap(source.v0, source.v1);
    SDL_SetTextureScaleMode(source.texture,
                            entry.filter == "nearest" ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    source.tint = source.grey ? Color4B(255, 255, 255, entry.opacity) : tintOf(entry);
    return true;
}

void FramePainter::releaseSource(Source& source) {
    // Clearing the pointer afterwards makes a second call do nothing.
    if (source.temporary) SDL_DestroyTexture(source.temporary);
    source.temporary = nullptr;
}

void FramePainter::drawPicture(const DrawEntry& entry, const Surface& surface, bool partial) {
    Source source;
    if (!pictureOf(entry, surface, source)) return;
    const Size size = entry.contentSize;
    Rect box(0, 0, size.width, size.height);
    float u0 = source.u0;
    float u1 = source.u1;
    if (partial) {
        // A loading bar shows the percent of its width, from the side it fills from; the
        // texture rectangle it records is the filled part of its picture already (of nine
        // slices: the whole picture, fitted into the filled part).
        const float share = std::isnan(entry.percent) ? 0.0f : std::clamp(entry.percent, 0.0f, 100.0f) / 100;
        const bool fromRight = entry.midpoint.x > 0.5f;
        // With a width of 200 and 25 percent the box is 50 wide, and when it fills from the right
        // it starts at 150. A percent that is NaN counts as 0, which leaves no box to draw.
        box.size.width *= share;
        if (fromRight) box.origin.x = size.width - box.size.width;
        if (source.wholePicture) {
            // Only a whole picture still needs cutting: with coordinates 0 to 1 and a share of
            // 0.25, the right side shows 0.75 to 1 and the left side 0 to 0.25, so the picture is
            // uncovered, not squeezed. nineSlices() takes its coordinates from source and ignores
            // this cut.
            if (fromRight) {
                u0 = u1 - (u1 - u0) * share;
            } else {
                u1 = u0 + (u1 - u0) * share;
            }
        }
    }
    if (box.size.width > 0 && box.size.height > 0) {
        if (entry.scale9) {
            nineSlices(entry, source, box, surface);
        } else {
            quad(source.texture, entry.transform, box, u0, source.v0, u1, source.v1, source.tint, surface);
        }
    }
    releaseSource(source);
}

void FramePainter::nineSlices(const DrawEntry& entry, const Source& source, const Rect& box,
                              const Surface& surface) {
    // Corners keep their size in points, edges stretch along one axis and the middle along both.
    // The negated comparisons here and below also catch NaN, which a plain "<= 0" would let
    // through.
    const float pw = source.points.width;
    const float ph = source.points.height;
    if (!(pw > 0) || !(ph > 0)) {
        quad(source.texture, entry.transform, box, source.u0, source.v0, source.u1, source.v1, source.tint,
             surface);
        return;
    }
    // The middle slice in points of the picture part (from its top-left corner); empty or not
    // inside the picture: the middle third.
    Rect middle = entry.capInsets;
    if (!(middle.size.width > 0) || !(middle.size.height > 0) || middle.getMinX() < 0 ||
        middle.getMinY() < 0 || middle.getMaxX() > pw || middle.getMaxY() > ph) {
        middle = Rect(pw / 3, ph / 3, pw / 3, ph / 3);
    }
    // A mirrored picture shows its slices the other way round (the source's coordinates run so).
    if (entry.flippedX) middle.origin.x = pw - middle.getMaxX();
    if (entry.flippedY) middle.origin.y = ph - middle.getMaxY();
    float left = middle.getMinX();
    float right = pw - middle.getMaxX();
    float top = middle.getMinY();
    float bottom = ph - middle.getMaxY();
    // Corners wider or higher than the box share it in their proportion.
    if (left + right > box.size.width) {
        // A box 16 wide with corners of 10 and 10 gives k = 0.8, so both shrink to 8 and the
        // middle column, now empty, is skipped below. The texture shares stay as they were, so the
        // corners are squeezed rather than cut.
        const float k = box.size.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > box.size.height) {
        const float k = box.size.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // Columns left to right and rows top to bottom: node-space edges and the share of the
    // picture part at each.
    const float xs[4] = {box.getMinX(), box.getMinX() + left, box.getMaxX() - right, box.getMaxX()};
    // For a part 30 points wide with its middle from 10 to 20 and a box 90 wide, xs is 0, 10, 80,
    // 90 and us is 0, 1/3, 2/3, 1. ys falls while vs rises, because node space has y up and
    // picture rows run down.
    const float us[4] = {0, middle.getMinX() / pw, middle.getMaxX() / pw, 1};
    const float ys[4] = {box.getMaxY(), box.getMaxY() - top, box.getMinY() + bottom, box.getMinY()};
    const float vs[4] = {0, middle.getMinY() / ph, middle.getMaxY() / ph, 1};
    auto u = [&](float share) { return source.u0 + (source.u1 - source.u0) * share; };
    auto v = [&](float share) { return source.v0 + (source.v1 - source.v0) * share; };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float x0 = xs[column];
            const float x1 = xs[column + 1];
            const float y0 = ys[row + 1];
            const float y1 = ys[row];
            if (!(x1 - x0 > 0) || !(y1 - y0 > 0)) continue;
            quad(source.texture, entry.transform, Rect(x0, y0, x1 - x0, y1 - y0), u(us[column]), v(vs[row]),
                 u(us[column + 1]), v(vs[row + 1]), source.tint, surface);
        }
    }
}

SDL_Texture* FramePainter::greyCopyOf(const RenderTarget& target, const DrawEntry& entry,
                                      const Surface& surface) {
    // The grey of what the texture holds now: read back and converted, for one drawing.
    SDL_Texture* grey = nullptr;
    // The caller owns the result and has to destroy it. Null means that a step failed, and callers
    // then draw the texture itself.
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, target.width, target.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!pixels) return nullptr;
    // SDL_RenderReadPixels() reads from the current target, so the entry's own target is left for
    // a moment.
    SDL_SetRenderTarget(renderer_, target.texture);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) ==
        0) {
        if (SDL_Surface* greyPixels = greySurfaceOf(pixels)) {
            grey = SDL_CreateTextureFromSurface(renderer_, greyPixels);
            SDL_FreeSurface(greyPixels);
        }
    }
    SDL_FreeSurface(pixels);
    // Target first, then clip, as in paint(): the caller's drawing has to land where the entry
    // belongs and within its clip.
    SDL_SetRenderTarget(renderer_, surface.target);
    applyClip(entry, surface);
    if (grey) SDL_SetTextureBlendMode(grey, SDL_BLENDMODE_BLEND);
    return grey;
}

void FramePainter::drawRenderTexture(const DrawEntry& entry, const Surface& surface) {
    auto found = targets_.find(entry.texture);
    if (found == targets_.end()) return;
    RenderTarget& target = found->second;
    // A texture drawn into itself has nothing sound to show.
    if (target.texture == surface.target) return;
    const Size size = entry.contentSize;
    if (size.width <= 0 || size.height <= 0) return;
    SDL_Texture* grey = isGrey(entry) ? greyCopyOf(target, entry, surface) : nullptr;
    const Color4B tint = grey ? Color4B(255, 255, 255, entry.opacity) : tintOf(entry);
    // The whole texture is stretched over the content box. A grey copy gets a white tint, so only
    // the opacity still changes it.
    quad(grey ? grey : target.texture, entry.transform, Rect(0, 0, size.width, size.height), 0, 0, 1, 1, tint,
         surface);
    if (grey) SDL_DestroyTexture(grey);
}

void FramePainter::drawFill(const DrawEntry& entry, const Surface& surface, const Color4B& fill) {
    const Size size = entry.contentSize;
    if (size.width <= 0 || size.height <= 0) return;
    // A fill has no pixels to convert, so grey is applied to its colour instead.
    const Color4B color = isGrey(entry) ? greyOf(fill) : fill;
    quad(nullptr, entry.transform, Rect(0, 0, size.width, size.height), 0, 0, 1, 1, color, surface);
}

void FramePainter::drawPlaceholder(const DrawEntry& entry, const Surface& surface) {
    ++counts_.placeholders;
    BoxLook look;
    look.outline = kPlaceholderColor;
    // The diagonals make the box read as "no picture" even where the name does not fit.
    look.crossed = true;
    labelledBox(entry, surface, baseName(entry.texture), look);
}

void FramePainter::labelledBox(const DrawEntry& entry, const Surface& surface, const std::string& label,
                               const BoxLook& look) {
    Rect box(0, 0, entry.contentSize.width, entry.contentSize.height);
    if (box.size.width <= 0 || box.size.height <= 0) {
        // No size to show: a box just around the label, centred on the node's position.
        const float width =
            TextLayout::layOut(label, TextLayout::Options{kPlaceholderFontSize}).size().width + 4;
        const float height = kPlaceholderFontSize + 4;
        box = Rect(-width / 2, -height / 2, width, height);
    }
    if (look.fill.a > 0) {
        quad(nullptr, entry.transform, box, 0, 0, 1, 1,
             Color4B(look.fill.rgb(), mul(look.fill.a, entry.opacity)), surface);
    }
    // The fifth point repeats the first to close the outline. Points 0 and 2, and 1 and 3, are
    // opposite corners, which the cross below joins.
    Vec2 corners[5] = {Vec2(box.getMinX(), box.getMinY()), Vec2(box.getMaxX(), box.getMinY()),
                       Vec2(box.getMaxX(), box.getMaxY()), Vec2(box.getMinX(), box.getMaxY()),
                       Vec2(box.getMinX(), box.getMinY())};
    SDL_FPoint points[5];
    for (int i = 0; i < 5; ++i) {
        const Vec2 world = entry.transform.transformPoint(corners[i]);
        points[i].x = world.x * surface.scaleX;
        points[i].y = surface.height - world.y * surface.scaleY;
        if (!usable(points[i].x) || !usable(points[i].y)) return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, look.outline.r, look.outline.g, look.outline.b,
                           mul(look.outline.a, entry.opacity));
    SDL_RenderDrawLinesF(renderer_, points, 5);
    if (look.crossed) {
        SDL_FPoint diagonal[2] = {points[0], points[2]};
        SDL_RenderDrawLinesF(renderer_, diagonal, 2);
        diagonal[0] = points[1];
        diagonal[1] = points[3];
        SDL_RenderDrawLinesF(renderer_, diagonal, 2);
    }

    // The label sits at the top left: in a box 100 by 50 it is 12 high, from y 37 to 49, and 96
    // wide from x 2. A low box gets a smaller font, and textLine() shrinks a long name to fit.
    const float fontSize = std::min(kPlaceholderFontSize, box.size.height);
    const Rect line(box.getMinX() + 2, box.getMaxY() - fontSize - 1, std::max(1.0f, box.size.width - 4),
                    fontSize);
    // A fresh entry takes over only the opacity, so the tint of the missing picture does not
    // colour its name.
    DrawEntry plain;
    plain.opacity = entry.opacity;
    textLine(plain, entry.transform, surface, label, line, TextHAlignment::Left, fontSize, TextLook(), false);
}

// --- Text -----------------------------------------------------------------------------------

namespace {

// The characters of UTF-8 text, each with its bytes; a byte that starts no character stands for
// U+FFFD on its own.
struct Character {
    uint32_t code = 0;
    std::string bytes;
};

std::vector<Character> charactersOf(const std::string& text) {
    std::vector<Character> out;
    size_t i = 0;
    // The bytes C3 A9 show the decoding: the lead keeps 3, the next byte adds its low six bits,
    // and (3 << 6) | 0x29 is 0xE9.
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        uint32_t code = lead;
        if (lead >= 0xf0 && lead < 0xf8) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xe0) {
            length = lead < 0xf0 ? 3 : 1;
            code = lead & 0x0f;
        } else if (lead >= 0xc0) {
            length = 2;
            code = lead & 0x1f;
        } else if (lead >= 0x80) {
            length = 1;
        }
        // "whole" ends up false for a sequence cut short by the end of the text or by a byte that
        // does not continue it. Only the lead byte is then consumed: C3 41 gives U+FFFD and then
        // "A", so the character after the break is not swallowed.
        bool whole = length > 1 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) whole = false;
            code = (code << 6) | (next & 0x3f);
        }
        if (length > 1 && !whole) length = 1;
        if (length == 1 && lead >= 0x80) code = 0xfffd;
        out.push_back({code, text.substr(i, length)});
        i += length;
    }
    return out;
}

// Runs of text in one font each: every character in the first font that provides it, or in the
// first font (its box) when none does.
struct Run {
    TTF_Font* font = nullptr;
    std::string text;
};

std::vector<Run> runsOf(const std::string& text, const std::vector<TTF_Font*>& fonts, int& missing) {
    std::vector<Run> runs;
    // The caller has to pass at least one font, as front() is the last resort. "Go" followed by
    // two Chinese characters becomes two runs when the first font has no Chinese: "Go" in that
    // font, the rest in the first one that has them.
    missing = 0;
    for (const Character& c : charactersOf(text)) {
        TTF_Font* chosen = nullptr;
        for (TTF_Font* font : fonts) {
            if (TTF_GlyphIsProvided32(font, c.code)) {
                chosen = font;
                break;
            }
        }
        if (!chosen) {
            chosen = fonts.front();
            // Control characters show nothing in any font.
            if (c.code >= 0x20 && c.code != 0x7f) ++missing;
        }
        if (runs.empty() || runs.back().font != chosen) runs.push_back({chosen, std::string()});
        runs.back().text += c.bytes;
    }
    return runs;
}

// The runs side by side on one baseline, white on transparent.
SDL_Surface* renderRuns(const std::vector<Run>& runs) {
    // A single run needs no joining. Either way the caller frees the surface, and gets null when
    // nothing could be rendered.
    if (runs.size() == 1)
        return TTF_RenderUTF8_Blended(runs[0].font, runs[0].text.c_str(), SDL_Color{255, 255, 255, 255});
    std::vector<SDL_Surface*> parts;
    int width = 0;
    int ascent = 0;
    // The highest ascent sets the common baseline: with ascents of 30 and 38 and parts 40 and 46
    // high, the first part starts 8 rows down and the line is 48 high.
    for (const Run& run : runs) ascent = std::max(ascent, TTF_FontAscent(run.font));
    int height = 0;
    for (const Run& run : runs) {
        SDL_Surface* part = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        parts.push_back(part);
        if (!part) continue;
        width += part->w;
        height = std::max(height, ascent - TTF_FontAscent(run.font) + part->h);
    }
    SDL_Surface* line = width > 0 && height > 0
                            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
    if (line) SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 0, 0, 0, 0));
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* part = parts[i];
        if (!part) continue;
        if (line) {
            // With blending off the glyphs' alpha is copied as it is; blended onto transparent
            // black, their soft edges would turn dark.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - TTF_FontAscent(runs[i].font), part->w, part->h};
            SDL_BlitSurface(part, nullptr, line, &at);
        }
        x += part->w;
        SDL_FreeSurface(part);
    }
    return line;
}

}  // namespace

const FramePainter::TextImage* FramePainter::textImage(const std::string& fontFile, int pixelSize,
                                                       int outline, const std::string& text) {
    const std::vector<TTF_Font*> fonts = fonts_->chain(fontFile, pixelSize, outline);
    if (fonts.empty()) return nullptr;
    TTF_Font* font = fonts.front();
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%p/%d/%d/", static_cast<void*>(font), pixelSize, outline);
    // The first font stands for its whole chain, as the fallbacks follow from the pixel size and
    // outline. The text comes last, so a slash in it cannot be confused with the prefix.
    const std::string key = prefix + text;
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        TextImage image;
        const std::vector<Run> runs = runsOf(text, fonts, image.missing);
        if (SDL_Surface* glyphs = runs.empty() ? nullptr : renderRuns(runs)) {
            image.texture = SDL_CreateTextureFromSurface(renderer_, glyphs);
            image.width = glyphs->w;
            image.height = glyphs->h;
            SDL_FreeSurface(glyphs);
        }
        if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
        // An image without a texture is cached too, so a text that fails is not rendered again as
        // long as it stays in use.
        found = texts_.emplace(key, image).first;
    }
    found->second.lastPaint = paints_;
    // The outline image repeats the same characters, so only the plain one adds to the count.
    // Cached images are counted as well, because paint() starts the counts anew each time.
    if (outline == 0 && found->second.missing > 0) {
        counts_.missingGlyphs += found->second.missing;
        std::vector<std::string>& texts = counts_.textsWithMissingGlyphs;
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
    return found->second.texture ? &found->second : nullptr;
}

void FramePainter::textLine(const DrawEntry& entry, const Mat4& transform, const Surface& surface,
                            const std::string& text, const Rect& box, TextHAlignment alignment,
                            float fontSize, const TextLook& look, bool grey) {
    if (text.empty() || box.size.width <= 0 || box.size.height <= 0) return;
    // Pixels per node unit along each axis of the node, so the glyphs are rendered sharp.
    const Vec2 xAxis = transform.transformVector(Vec2(1, 0));
    const Vec2 yAxis = transform.transformVector(Vec2(0, 1));
    const float kx = lengthOf(Vec2(xAxis.x * surface.scaleX, xAxis.y * surface.scaleY));
    const float ky = lengthOf(Vec2(yAxis.x * surface.scaleX, yAxis.y * surface.scaleY));
    if (kx < 1e-3f || ky < 1e-3f) return;
    // A font size of 20 at 2 pixels per unit is rendered at 40 pixels, each then 0.5 units; an
    // outline of 2 units becomes 4 pixels. At size 200 the 400 pixels are cut to 256, and the quad
    // enlarges the image to the full size.
    const int pixels = std::min(kMaxFontPixels, std::max(1, static_cast<int>(std::lround(fontSize * ky))));
    const float unitsPerPixel = fontSize / pixels;
    const int outline = look.outlineWidth > 0
                            ? std::max(1, static_cast<int>(std::lround(look.outlineWidth / unitsPerPixel)))
                            : 0;

    const TextImage* image = textImage(look.font, pixels, 0, text);
    if (!image) return;
    // The real glyphs fitted into the line's box (never wider or higher than it), placed in it
    // by the alignment and centred on the line.
    const float width = image->width * unitsPerPixel;
    const float height = image->height * unitsPerPixel;
    // An image of 150 by 24 units in a box of 120 by 30 gives a fit of 0.8 and is drawn 120 by
    // 19.2. The limit of 1 keeps short text from being stretched.
    const float fit = std::min({1.0f, box.size.width / width, box.size.height / height});
    const float w = width * fit;
    const float h = height * fit;
    float x = box.getMinX();
    if (alignment == TextHAlignment::Center) x += (box.size.width - w) / 2;
    if (alignment == TextHAlignment::Right) x += box.size.width - w;
    const float y = box.getMidY() - h / 2;

    Color4B glyphs(mul(look.color.r, entry.color.r), mul(look.color.g, entry.color.g),
                   mul(look.color.b, entry.color.b), mul(look.color.a, entry.opacity));
    if (outline > 0) {
        // The ring is drawn first so that the glyphs cover its inner part. Its image is larger by
        // the outline on each side, so pad moves its corner outwards: 4 pixels of 0.5 units at a
        // fit of 1 are 2 units. Without a ring the text is still drawn plain.
        if (const TextImage* ring = textImage(look.font, pixels, outline, text)) {
            const float pad = outline * unitsPerPixel * fit;
            Color4B color(look.outlineColor.rgb(), mul(look.outlineColor.a, entry.opacity));
            if (grey) color = greyOf(color);
            quad(
                ring->texture, transform,
                Rect(x - pad, y - pad, ring->width * unitsPerPixel * fit, ring->height * unitsPerPixel * fit),
                0, 0, 1, 1, color, surface);
        }
    }
    if (grey) glyphs = greyOf(glyphs);
    quad(image->texture, transform, Rect(x, y, w, h), 0, 0, 1, 1, glyphs, surface);
}

void FramePainter::drawText(const DrawEntry& entry, const Surface& surface, TextMode mode) {
    if (entry.text.empty()) return;
    TextLook look;
    look.font = entry.font;
    look.color = entry.textColor;
    look.outlineColor = entry.outlineColor;
    look.outlineWidth = entry.outlineWidth;
    TextLayout::Options options;
    if (mode == TextMode::Field && entry.fontSize > 0) {
        // One line from the field's left edge, centred on its height.
        options.fontSize = entry.fontSize;
        options.areaHeight = entry.contentSize.height;
        options.hAlignment = TextHAlignment::Left;
        options.vAlignment = TextVAlignment::Center;
    } else if (mode != TextMode::Label || entry.fontSize <= 0) {
        // A text that records no font size: one size that fills the content box, centred.
        options.fontSize = entry.contentSize.height > 0 ? entry.contentSize.height : kPlaceholderFontSize;
        // A content box 40 high gives size 40, or 24 when the entry records 24.
        if (entry.fontSize > 0) options.fontSize = std::min(options.fontSize, entry.fontSize);
        options.areaWidth = entry.contentSize.width;
        options.areaHeight = entry.contentSize.height;
        options.hAlignment = TextHAlignment::Center;
        options.vAlignment = TextVAlignment::Center;
    } else {
        options.fontSize = entry.fontSize;
        options.areaWidth = entry.textArea.width;
        options.areaHeight = entry.textArea.height;
        options.hAlignment = entry.hAlignment;
        options.vAlignment = entry.vAlignment;
    }
    // A mirrored label is mirrored about its content box.
    Mat4 transform = entry.transform;
    if (entry.flippedX || entry.flippedY) {
        const float w = entry.contentSize.width;
        const float h = entry.contentSize.height;
        // Maps x to w - x: in a box 100 wide, 10 goes to 90. The view below is worked out with
        // this mirrored transform, so it lies in the same space as the letters.
        transform = transform * Mat4::affine(entry.flippedX ? -1 : 1, 0, 0, entry.flippedY ? -1 : 1,
                                             entry.flippedX ? w : 0, entry.flippedY ? h : 0);
    }
    const TextLayout layout = TextLayout::layOut(entry.text, options);
    const std::vector<TextLayout::Letter>& letters = layout.letters();
    const float lineHeight = layout.lineHeight();
    // Only what can be seen is rendered, so a text far longer than the screen costs what the
    // screen shows of it: lines and letters outside the surface (and the clip) are left out.
    const Rect seen = visibleInNodeSpace(entry, transform, surface);
    size_t i = 0;
    while (i < letters.size()) {
        const int line = letters[i].line;
        size_t end = i;
        while (end < letters.size() && letters[end].line == line) ++end;
        // A letter's x is its centre, so going back half its advance gives the line's left edge.
        // Its y is likewise the middle of the line.
        const float left = letters[i].x - letters[i].advance / 2;
        const float width =
            static_cast<size_t>(line) < layout.lineWidths().size() ? layout.lineWidths()[line] : 0.0f;
        const float bottom = letters[i].y - lineHeight / 2;
        if (bottom > seen.getMaxY() || bottom + lineHeight < seen.getMinY()) {
            i = end;
            continue;
        }
        // The letters inside the line's width (spaces that hang at a wrap are left out) that lie
        // in view.
        std::string text;
        float from = 0.0f;
        float to = 0.0f;
        bool whole = true;
        for (size_t k = i; k < end; ++k) {
            const float a = letters[k].x - letters[k].advance / 2;
            const float b = letters[k].x + letters[k].advance / 2;
            // With left 10 and width 100, a space ending at 115 is dropped; the small tolerance
            // keeps a last letter that ends at 110 but for rounding. "whole" stays true here,
            // since hanging spaces are no part of the line.
            if (b > left + width + 1e-3f) continue;
            if (b < seen.getMinX() || a > seen.getMaxX()) {
                whole = false;
                continue;
            }
            if (text.empty()) from = a;
            to = b;
            text += letters[k].utf8;
        }
        if (!text.empty()) {
            // Counts characters, not bytes, by leaving out UTF-8 continuation bytes: "é" has two
            // bytes and counts once.
            for (unsigned char c : text) counts_.glyphs += (c & 0xC0) != 0x80;
            // A line cut by the view is drawn from its first letter in view, at the letters' places.
            const Rect box =
                whole ? Rect(left, bottom, width, lineHeight) : Rect(from, bottom, to - from, lineHeight);
            textLine(entry, transform, surface, text, box, whole ? options.hAlignment : TextHAlignment::Left,
                     options.fontSize, look, isGrey(entry));
        }
        i = end;
    }
}

Rect FramePainter::visibleInNodeSpace(const DrawEntry& entry, const Mat4& transform, const Surface& surface) {
    // The surface in design points, cut to the entry's clip.
    float x0 = 0;
    float y0 = 0;
    // A surface 1280 pixels wide at scale 2 is 640 points wide. The clip is in these points too,
    // so the two can be cut against each other before the inverse takes them to node space.
    float x1 = surface.scaleX > 0 ? surface.width / surface.scaleX : 0;
    float y1 = surface.scaleY > 0 ? surface.height / surface.scaleY : 0;
    if (entry.hasClip) {
        x0 = std::max(x0, entry.clipRect.getMinX());
        y0 = std::max(y0, entry.clipRect.getMinY());
        x1 = std::min(x1, entry.clipRect.getMaxX());
        y1 = std::min(y1, entry.clipRect.getMaxY());
    }
    const Mat4 inverse = transform.inverse();
    // All four corners are needed: for turned text the view is a turned rectangle in node space.
    // Its bounding box may let through letters that are not seen, but it drops none that are.
    const Vec2 corners[] = {inverse.transformPoint(Vec2(x0, y0)), inverse.transformPoint(Vec2(x1, y0)),
                            inverse.transformPoint(Vec2(x0, y1)), inverse.transformPoint(Vec2(x1, y1))};
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // A transform with no inverse gives no usable corners: everything counts as in view.
    if (!usable(minX) || !usable(maxX) || !usable(minY) || !usable(maxY))
        return Rect(-1e30f, -1e30f, 2e30f, 2e30f);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace render
}  // namespace engine
