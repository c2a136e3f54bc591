#include "platform/engine/SpriteFrameCache.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteFrame.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache* cache = [] {
        auto* c = new SpriteFrameCache();
        Runtime::onReset([c] { c->reset(); });
        return c;
    }();
    return *cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) {
        log("SpriteFrameCache: frame \"%s\" refused", name.c_str());
        return;
    }
    frame->retain();
    SpriteFrame*& slot = frames_[name];
    safeRelease(slot);
    slot = frame;
    if (frame->getName().empty()) frame->setName(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    SpriteFrame* frame = found->second;
    frames_.erase(found);
    frame->release();
}

size_t SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame filed under several names holds one reference of the cache per name.
    std::map<const SpriteFrame*, unsigned> cacheReferences;
    for (const auto& entry : frames_) ++cacheReferences[entry.second];
    size_t removed = 0;
    for (auto it = frames_.begin(); it != frames_.end();) {
        unsigned& held = cacheReferences[it->second];
        if (it->second->getReferenceCount() == held) {
            --held;
            it->second->release();
            it = frames_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void SpriteFrameCache::removeSpriteFrames() {
    auto frames = std::move(frames_);
    frames_.clear();
    for (auto& entry : frames) entry.second->release();
}

}  // namespace engine
