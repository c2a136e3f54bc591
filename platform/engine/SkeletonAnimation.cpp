#include "platform/engine/SkeletonAnimation.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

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
    DrawEntry e = makeDrawEntry("skeleton", transform);
    e.dataFile = dataFile_;
    e.atlasFile = atlasFile_;
    if (!tracks_.empty()) {
        const TrackEntry& first = tracks_.begin()->second;
        e.animation = first.animation;
        e.track = first.track;
        e.loop = first.loop;
    }
    renderer.addEntry(std::move(e));
}

}  // namespace engine
