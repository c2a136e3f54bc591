#include "ui/focus/tv_res.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/engine/Action.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"

namespace tq {

namespace {

// Loads a sprite sheet through the engine's sheet reader where the engine has one; without
// it the frames must already be in the cache (a test or the host puts them there).
template <class Cache>
auto loadSheet(Cache& cache, const std::string& path, int)
    -> decltype(cache.addSpriteFramesWithFile(path), void()) {
    cache.addSpriteFramesWithFile(path);
}
template <class Cache>
void loadSheet(Cache& cache, const std::string& path, long) {}

// Shows the frames one after another over its duration, each for the same time; run inside
// a repeat-forever it cycles the pointer's picture.
class FrameCycle : public engine::ActionInterval {
public:
    static FrameCycle* create(const std::vector<engine::SpriteFrame*>& frames, float delay) {
        auto* a = new FrameCycle();
        a->frames_ = frames;
        for (engine::SpriteFrame* f : a->frames_) f->retain();
        return engine::finishCreate(a, a->initWithDuration(delay * static_cast<float>(frames.size())));
    }

    FrameCycle* clone() const override {
        return create(frames_, frames_.empty() ? 0.0f : duration_ / static_cast<float>(frames_.size()));
    }
    FrameCycle* reverse() const override {
        std::vector<engine::SpriteFrame*> reversed(frames_.rbegin(), frames_.rend());
        return create(reversed, frames_.empty() ? 0.0f : duration_ / static_cast<float>(frames_.size()));
    }
    const char* typeName() const override { return "FrameCycle"; }

    void update(float t) override {
        auto* sprite = dynamic_cast<engine::Sprite*>(target_);
        if (!sprite || frames_.empty()) return;
        const int count = static_cast<int>(frames_.size());
        const int index = std::clamp(static_cast<int>(t * static_cast<float>(count)), 0, count - 1);
        if (!sprite->isFrameDisplayed(frames_[index])) sprite->setSpriteFrame(frames_[index]);
    }

protected:
    ~FrameCycle() override {
        for (engine::SpriteFrame* f : frames_) f->release();
    }

private:
    FrameCycle() = default;
    std::vector<engine::SpriteFrame*> frames_;
};

}  // namespace

tv_res* tv_res::getMe() {
    static tv_res* instance = [] {
        auto* made = new tv_res();
        // A reset of the runtime empties the sprite-frame cache; the animations built from
        // its frames go with it, as in a new process.
        engine::Runtime::onReset([made] { made->forgetAnimations(); });
        return made;
    }();
    KeyMgr::setPointerMaker(instance);
    return instance;
}

tv_res::~tv_res() {
    forgetAnimations();
}

void tv_res::forgetAnimations() {
    for (auto& [name, frames] : animations_) {
        for (engine::SpriteFrame* f : frames) f->release();
    }
    animations_.clear();
}

engine::Node* tv_res::createShouzhi() {
    return initListAnimation(kFingerAnimation, kFingerSheet, false);
}

engine::Sprite* tv_res::initListAnimation(const std::string& name, const std::string& sheet, bool flag) {
    loadSheet(engine::SpriteFrameCache::shared(), sheet, 0);
    createListAnimationEx(name, std::string());
    engine::Sprite* sprite = engine::Sprite::create();
    auto found = animations_.find(name);
    if (found != animations_.end()) {
        sprite->runAction(engine::RepeatForever::create(FrameCycle::create(found->second, kFrameDelay)));
    }
    return sprite;
}

void tv_res::createListAnimationEx(const std::string& name, const std::string& unused) {
    if (animations_.count(name)) return;
    std::vector<engine::SpriteFrame*> frames;
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    for (int i = 1; i <= kMaxFrames; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d.png", i);
        engine::SpriteFrame* frame = cache.getSpriteFrameByName(name + number);
        if (!frame) break;
        frame->retain();
        frames.push_back(frame);
    }
    if (frames.empty()) {
        engine::log("no frames for animation,,%s", name.c_str());
        return;
    }
    animations_.emplace(name, std::move(frames));
}

const std::vector<engine::SpriteFrame*>* tv_res::getListAnimation(const std::string& name) const {
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : &found->second;
}

}  // namespace tq
