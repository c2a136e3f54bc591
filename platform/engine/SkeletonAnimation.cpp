/*
 * Resolves a skeleton's data and atlas files, keeps one animation per track number, and on each
 * draw describes this state in a renderer entry. Setting an animation only records its name and
 * loop flag, with no check against the data file. Of the tracks, draw() reports just the first in
 * tracks_. A node without a size also reports its parent's bounds, converted into its own space.
 */
#include "platform/engine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& dataFile,
                                                         const std::string& atlasFile, float scale) {
    auto* skeleton = new SkeletonAnimation();
    return finishCreate(skeleton, skeleton->init() && skeleton->initWithFiles(dataFile, atlasFile, scale));
}

bool SkeletonAnimation::initWithFiles(const std::string& dataFile, const std::string& atlasFile,
                                      float scale) {
    FileUtils* files = FileUtils::getInstance();
    const std::string data = files->fullPathForFilename(dataFile);
    const std::string atlas = files->fullPathForFilename(atlasFile);
    // Both paths must resolve before any member is written, so a failure leaves the node's fields
    // as they were. If both are missing, only the data file is logged.
    if (data.empty() || atlas.empty()) {
        log("SkeletonAnimation: \"%s\" not found", (data.empty() ? dataFile : atlasFile).c_str());
        return false;
    }
    dataFile_ = data;
    atlasFile_ = atlas;
    scale_ = scale;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

const SkeletonAnimation::TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& animation,
                                                                     bool loop) {
    if (track < 0 || animation.empty()) {
        log("SkeletonAnimation: animation \"%s\" on track %d refused", animation.c_str(), track);
        return nullptr;
    }
    // Creates the track or overwrites it in place. The returned pointer refers into tracks_, so it
    // must not be used after that track is cleared, and it shows later changes to the same track.
    TrackEntry& entry = tracks_[track];
    entry.track = track;
    entry.animation = animation;
    entry.loop = loop;
    return &entry;
}

const SkeletonAnimation::TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : &it->second;
}

void SkeletonAnimation::clearTrack(int track) {
    tracks_.erase(track);
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    // Built once and shared, so a draw does not allocate this string again.
    static const SharedText kSkeleton("skeleton");
    DrawEntry& e = newDrawEntry(renderer, kSkeleton, transform);
    e.dataFile = dataFile_;
    e.atlasFile = atlasFile_;
    // Every field written, also without a track or a host (Node::newDrawEntry).
    if (!tracks_.empty()) {
        const TrackEntry& first = tracks_.begin()->second;
        e.animation = first.animation;
        e.track = first.track;
        e.loop = first.loop;
    } else {
        e.animation.clear();
        e.track = 0;
        e.loop = false;
    }
    e.around = Rect();
    // An effect with no size of its own (a focus highlight) shows round the node it decorates;
    // one placed on a scene decorates nothing.
    const Node* host = getParent();
    // Width and height must both be positive to count as a size, for this node and for the host
    // alike.
    if (host && !dynamic_cast<const Scene*>(host) && !(e.contentSize.width > 0 && e.contentSize.height > 0) &&
        host->getContentSize().width > 0 && host->getContentSize().height > 0) {
        const Size size = host->getContentSize();
        const Mat4 toMine = getParentToNodeTransform();
        // All four corners are converted because rotation can make any of them the extreme one.
        // For a 100 by 50 host and this node at (20, 10), unscaled and unrotated, the corners span
        // (-20, -10) to (80, 40), which gives Rect(-20, -10, 100, 50).
        const Vec2 corners[4] = {toMine.transformPoint(Vec2(0, 0)),
                                 toMine.transformPoint(Vec2(size.width, 0)),
                                 toMine.transformPoint(Vec2(size.width, size.height)),
                                 toMine.transformPoint(Vec2(0, size.height))};
        float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (const Vec2& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        // If a bound is infinite or NaN, around keeps the empty Rect set above.
        if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) {
            e.around = Rect(x0, y0, x1 - x0, y1 - y0);
        }
    }
    renderer.keepEntry();
}

}  // namespace engine
