// The painter's drawings made of triangles rather than pictures: the shapes of draw nodes, the
// dot clouds of particle systems, the boxes of skeleton stand-ins and the partial pictures of
// radial and bar progress (FramePainter.h says what each shows).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/TextLayout.h"
#include "platform/render/FramePainter.h"
#include "platform/render/PaintHelpers.h"

namespace engine {
namespace render {

using namespace paint;

namespace {

constexpr float kPi = 3.14159265358979f;
// Successive dots of a particle cloud turn by this angle (radians) and step outward by equal
// areas, which spreads them evenly over the disc with no pattern of rows or rings.
constexpr float kGoldenAngle = 2.39996323f;
constexpr int kParticleDots = 24;
constexpr float kParticleCloudRadius = 40.0f;
// A skeleton stand-in's box: outline, fill and name.
constexpr Color4B kSkeletonOutline(0, 200, 255, 255);
constexpr Color4B kSkeletonFill(0, 200, 255, 56);
// A highlight's frame round the node it decorates: its gap to that node's box, its width and the
// size of the name above it, in points.
constexpr float kSkeletonFramePad = 3.0f;
constexpr float kSkeletonFrameBand = 3.0f;

// The pixels one node unit covers along the longer of the node's axes on the output.
float pixelsPerUnit(const Mat4& transform, float scaleX, float scaleY) {
    const Vec2 x = transform.transformVector(Vec2(1, 0));
    const Vec2 y = transform.transformVector(Vec2(0, 1));
    return std::max(lengthOf(Vec2(x.x * scaleX, x.y * scaleY)), lengthOf(Vec2(y.x * scaleX, y.y * scaleY)));
}

float clampShare(float percent) {
    if (std::isnan(percent)) return 0.0f;
    return std::clamp(percent, 0.0f, 100.0f) / 100.0f;
}

}  // namespace

// --- Triangles ------------------------------------------------------------------------------

void FramePainter::fan(SDL_Texture* texture, const Mat4& transform, const FanPoint& centre,
                       const std::vector<FanPoint>& rim, bool closed, const Surface& surface) {
    const size_t n = rim.size();
    if (n < 2) return;
    std::vector<SDL_Vertex> vertices(n + 1);
    auto place = [&](SDL_Vertex& out, const FanPoint& point) {
        const Vec2 world = transform.transformPoint(point.at);
        out.position.x = world.x * surface.scaleX;
        out.position.y = surface.height - world.y * surface.scaleY;
        out.color = SDL_Color{point.color.r, point.color.g, point.color.b, point.color.a};
        out.tex_coord.x = point.u;
        out.tex_coord.y = point.v;
        return usable(out.position.x) && usable(out.position.y);
    };
    if (!place(vertices[0], centre)) return;
    for (size_t i = 0; i < n; ++i) {
        if (!place(vertices[i + 1], rim[i])) return;
    }
    const size_t triangles = closed ? n : n - 1;
    std::vector<int> indices;
    indices.reserve(triangles * 3);
    for (size_t i = 0; i < triangles; ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(1 + i));
        indices.push_back(static_cast<int>(1 + (i + 1) % n));
    }
    if (texture) {
        // One triangle a call: SDL's software renderer takes two textured triangles that form an
        // upright rectangle for a plain copy, which can lose a turn (see quad()).
        for (size_t i = 0; i < triangles; ++i) {
            SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data() + 3 * i, 3);
        }
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
    ++counts_.drawn;
}

int FramePainter::rimPointsFor(const Mat4& transform, float radius, const Surface& surface) const {
    const float pixels = radius * pixelsPerUnit(transform, surface.scaleX, surface.scaleY);
    if (!std::isfinite(pixels)) return 12;
    return std::clamp(static_cast<int>(std::ceil(pixels)) + 8, 12, 96);
}

void FramePainter::disc(const Mat4& transform, const Vec2& centre, float radius, const Color4B& color,
                        bool soft, const Surface& surface) {
    if (!(radius > 0) || color.a == 0) return;
    const int n = rimPointsFor(transform, radius, surface);
    const Color4B rimColour = soft ? Color4B(color.rgb(), 0) : color;
    std::vector<FanPoint> rim(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        rim[static_cast<size_t>(i)].at = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
        rim[static_cast<size_t>(i)].color = rimColour;
    }
    FanPoint middle;
    middle.at = centre;
    middle.color = color;
    fan(nullptr, transform, middle, rim, true, surface);
}

void FramePainter::capsule(const Mat4& transform, const Vec2& from, const Vec2& to, float radius,
                           const Color4B& color, const Surface& surface) {
    if (!(radius > 0) || color.a == 0) return;
    const Vec2 along = to - from;
    const float length = lengthOf(along);
    if (!(length > 1e-4f)) {
        disc(transform, from, radius, color, false, surface);
        return;
    }
    // The band with its round ends is one convex outline: a half circle about each end, drawn as
    // one fan from the middle so that no pixel is blended twice.
    const float heading = std::atan2(along.y, along.x);
    const int half = std::max(6, rimPointsFor(transform, radius, surface) / 2);
    std::vector<FanPoint> rim;
    rim.reserve(static_cast<size_t>(2 * (half + 1)));
    auto arc = [&](const Vec2& end, float start) {
        for (int i = 0; i <= half; ++i) {
            const float angle = start + kPi * static_cast<float>(i) / static_cast<float>(half);
            FanPoint point;
            point.at = end + Vec2(std::cos(angle), std::sin(angle)) * radius;
            point.color = color;
            rim.push_back(point);
        }
    };
    arc(to, heading - kPi / 2);
    arc(from, heading + kPi / 2);
    FanPoint middle;
    middle.at = (from + to) * 0.5f;
    middle.color = color;
    fan(nullptr, transform, middle, rim, true, surface);
}

// --- Draw nodes -----------------------------------------------------------------------------

void FramePainter::drawShapes(const DrawEntry& entry, const Surface& surface) {
    for (const DrawShape& shape : entry.shapes) {
        const Color4B color = shownColour(bytesOf(shape.color), entry);
        if (shape.kind == DrawShape::Kind::Dot) {
            disc(entry.transform, shape.from, shape.radius, color, false, surface);
        } else {
            const float radius = shape.radius > 0 ? shape.radius : entry.lineWidth / 2;
            capsule(entry.transform, shape.from, shape.to, radius, color, surface);
        }
    }
}

// --- Particle systems -----------------------------------------------------------------------

Color4B FramePainter::particleColourOf(const std::string& file) {
    auto known = particleColours_.find(file);
    if (known != particleColours_.end()) return known->second;
    Color4F colour(1, 1, 1, 1);
    PlistValue list;
    std::string error;
    FileUtils* files = FileUtils::getInstance();
    if (!file.empty() && files->isFileExist(file) &&
        readPropertyList(files->getStringFromFile(file), list, error)) {
        auto part = [&list](const char* key, float fallback) {
            const PlistValue* value = list.find(key);
            return value ? static_cast<float>(value->number(fallback)) : fallback;
        };
        colour = Color4F(part("startColorRed", 1), part("startColorGreen", 1), part("startColorBlue", 1),
                         part("startColorAlpha", 1));
    }
    const Color4B bytes = bytesOf(colour);
    particleColours_.emplace(file, bytes);
    return bytes;
}

void FramePainter::drawParticles(const DrawEntry& entry, const Surface& surface) {
    if (!entry.active) return;
    const Color4B color = shownColour(particleColourOf(entry.dataFile), entry);
    const Size size = entry.contentSize;
    const bool sized = size.width > 0 && size.height > 0;
    const Vec2 centre = sized ? Vec2(size.width / 2, size.height / 2) : Vec2(0, 0);
    const float cloud = sized ? std::min(size.width, size.height) / 2 : kParticleCloudRadius;
    const float dot = cloud * 0.25f;
    for (int i = 0; i < kParticleDots; ++i) {
        // Dots stay inside the cloud's circle, their soft rims included.
        const float out = (cloud - dot) * std::sqrt((static_cast<float>(i) + 0.5f) / kParticleDots);
        const float angle = kGoldenAngle * static_cast<float>(i);
        disc(entry.transform, centre + Vec2(std::cos(angle), std::sin(angle)) * out, dot, color, true,
             surface);
    }
}

// --- Skeleton stand-ins ---------------------------------------------------------------------

void FramePainter::drawSkeleton(const DrawEntry& entry, const Surface& surface) {
    std::string name = baseName(entry.dataFile);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    std::string label = name;
    if (!entry.animation.empty()) label = name.empty() ? entry.animation : name + ": " + entry.animation;
    if (label.empty()) label = "skeleton";
    const Rect& host = entry.around;
    if (host.size.width > 0 && host.size.height > 0) {
        // A highlight round the node it decorates: a frame just outside that node's box, so the
        // node's own caption stays in view. No name goes with it: the frame is what the player
        // sees of the highlight (the focus of the title's and the hub's buttons), and a caption
        // of the animation's name would read as a stray label over the screen.
        const Color4B outline = shownColour(kSkeletonOutline, entry);
        const float pad = kSkeletonFramePad;
        const float band = kSkeletonFrameBand;
        const Rect outer(host.getMinX() - pad - band, host.getMinY() - pad - band,
                         host.size.width + 2 * (pad + band), host.size.height + 2 * (pad + band));
        const Rect sides[4] = {
            Rect(outer.getMinX(), outer.getMinY(), outer.size.width, band),
            Rect(outer.getMinX(), outer.getMaxY() - band, outer.size.width, band),
            Rect(outer.getMinX(), outer.getMinY() + band, band, outer.size.height - 2 * band),
            Rect(outer.getMaxX() - band, outer.getMinY() + band, band, outer.size.height - 2 * band)};
        for (const Rect& side : sides) quad(nullptr, entry.transform, side, 0, 0, 1, 1, outline, surface);
        return;
    }
    BoxLook look;
    look.outline = isGrey(entry) ? greyOf(kSkeletonOutline) : kSkeletonOutline;
    look.fill = isGrey(entry) ? greyOf(kSkeletonFill) : kSkeletonFill;
    labelledBox(entry, surface, label, look);
}

// --- Radial and bar progress ----------------------------------------------------------------

void FramePainter::drawProgress(const DrawEntry& entry, const Surface& surface, bool radial) {
    Source source;
    if (!pictureOf(entry, surface, source)) return;
    const float w = entry.contentSize.width;
    const float h = entry.contentSize.height;
    const float share = clampShare(entry.percent);
    if (w > 0 && h > 0 && share > 0) {
        // Node-space points of the content box with their place on the picture (node y runs
        // up, the picture's rows down).
        auto point = [&](float x, float y) {
            FanPoint p;
            p.at = Vec2(x, y);
            p.u = source.u0 + (source.u1 - source.u0) * (x / w);
            p.v = source.v1 + (source.v0 - source.v1) * (y / h);
            p.color = source.tint;
            return p;
        };
        const Vec2 mid(std::clamp(entry.midpoint.x, 0.0f, 1.0f) * w,
                       std::clamp(entry.midpoint.y, 0.0f, 1.0f) * h);
        if (!radial) {
            // Along each axis the bar shows (1 − rate) + rate × share of the box, growing out
            // from the midpoint in proportion to the room on either side of it.
            auto span = [share](float rate, float midpoint, float length, float& low, float& high) {
                const float r = std::clamp(rate, 0.0f, 1.0f);
                const float shown = length * ((1 - r) + r * share);
                const float m = std::clamp(midpoint, 0.0f, 1.0f);
                low = m * (length - shown);
                high = low + shown;
            };
            float x0 = 0, x1 = w, y0 = 0, y1 = h;
            span(entry.barChangeRate.x, entry.midpoint.x, w, x0, x1);
            span(entry.barChangeRate.y, entry.midpoint.y, h, y0, y1);
            if (x1 > x0 && y1 > y0) {
                const FanPoint low = point(x0, y0);
                const FanPoint high = point(x1, y1);
                quad(source.texture, entry.transform, Rect(x0, y0, x1 - x0, y1 - y0), low.u, high.v, high.u,
                     low.v, source.tint, surface);
            }
        } else if (share >= 1.0f) {
            quad(source.texture, entry.transform, Rect(0, 0, w, h), source.u0, source.v0, source.u1,
                 source.v1, source.tint, surface);
        } else {
            // The sweep: from twelve o'clock round by the share of a full turn, clockwise unless
            // reversed; the outline runs along the box's edges, through the corners it passes.
            const float sign = entry.reverse ? -1.0f : 1.0f;
            const float sweep = share * 2 * kPi;
            auto direction = [sign](float angle) { return Vec2(sign * std::sin(angle), std::cos(angle)); };
            auto edgeAt = [&](float angle) {
                const Vec2 d = direction(angle);
                float t = std::numeric_limits<float>::infinity();
                if (d.x > 1e-6f) t = std::min(t, (w - mid.x) / d.x);
                if (d.x < -1e-6f) t = std::min(t, -mid.x / d.x);
                if (d.y > 1e-6f) t = std::min(t, (h - mid.y) / d.y);
                if (d.y < -1e-6f) t = std::min(t, -mid.y / d.y);
                if (!std::isfinite(t)) t = 0;
                return mid + d * t;
            };
            std::vector<std::pair<float, Vec2>> corners;
            for (const Vec2& corner : {Vec2(0, 0), Vec2(w, 0), Vec2(w, h), Vec2(0, h)}) {
                const Vec2 d = corner - mid;
                if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
                float angle = std::atan2(sign * d.x, d.y);
                if (angle < 0) angle += 2 * kPi;
                if (angle > 1e-6f && angle < sweep) corners.emplace_back(angle, corner);
            }
            std::sort(corners.begin(), corners.end(),
                      [](const std::pair<float, Vec2>& a, const std::pair<float, Vec2>& b) {
                          return a.first < b.first;
                      });
            std::vector<FanPoint> rim;
            const Vec2 start = edgeAt(0);
            rim.push_back(point(start.x, start.y));
            for (const auto& corner : corners) rim.push_back(point(corner.second.x, corner.second.y));
            const Vec2 end = edgeAt(sweep);
            rim.push_back(point(end.x, end.y));
            fan(source.texture, entry.transform, point(mid.x, mid.y), rim, false, surface);
        }
    }
    releaseSource(source);
}

}  // namespace render
}  // namespace engine
