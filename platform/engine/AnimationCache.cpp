/*
 * Files animations by name, taking a reference when one is added and giving it back when it is
 * replaced or removed. The single instance is made on first use and registers with Runtime to be
 * emptied on reset.
 */
#include "platform/engine/AnimationCache.h"

#include <utility>

#include "platform/engine/Animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace engine {

AnimationCache& AnimationCache::shared() {
    static AnimationCache* cache = [] {
        auto* c = new AnimationCache();
        Runtime::onReset([c] { c->removeAll(); });
        return c;
    }();
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation || name.empty()) {
        log("AnimationCache: animation \"%s\" refused", name.c_str());
        return;
    }
    // Retained before the earlier one is released: filing the same animation under its name again
    // could otherwise destroy it.
    animation->retain();
    Animation*& slot = animations_[name];
    Animation* earlier = slot;
    slot = animation;
    if (earlier) earlier->release();
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    Animation* animation = it->second;
    // Erased before the release, so the table does not name an animation that is being destroyed.
    animations_.erase(it);
    animation->release();
}

void AnimationCache::removeAll() {
    auto animations = std::move(animations_);
    animations_.clear();
    for (auto& entry : animations) entry.second->release();
}

}  // namespace engine
