/*
 * Turns numbered sprite frames into a repeating pointer animation. Control runs from createShouzhi
 * through initListAnimation to createListAnimationEx, which hands its result back through the
 * shared animation cache, by name. The sheet has to be loaded first, because frames are looked up
 * only in the sprite-frame cache.
 */
#include "ui/focus/tv_res.h"

#include <cstdio>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

namespace tq {

tv_res* tv_res::getMe() {
    // Lives until program exit, so the pointer given to KeyMgr outlasts ordinary use.
    static tv_res instance;
    KeyMgr::setPointerMaker(&instance);
    return &instance;
}

engine::Node* tv_res::createShouzhi() {
    return initListAnimation(kFingerAnimation, kFingerSheet, false);
}

engine::Sprite* tv_res::initListAnimation(const std::string& name, const std::string& sheet, bool flag) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    createListAnimationEx(name, std::string());
    engine::Sprite* sprite = engine::Sprite::create();
    // Without frames the lookup yields null and the sprite is returned with no action running.
    if (engine::Animation* animation = engine::AnimationCache::shared().getAnimation(name)) {
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    return sprite;
}

void tv_res::createListAnimationEx(const std::string& name, const std::string& unused) {
    engine::AnimationCache& animations = engine::AnimationCache::shared();
    if (animations.getAnimation(name)) return;
    std::vector<engine::SpriteFrame*> frames;
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    for (int i = 1; i <= kMaxFrames; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d.png", i);
        engine::SpriteFrame* frame = cache.getSpriteFrameByName(name + number);
        // A gap ends the sequence: with 0001, 0002 and 0004 cached, only two frames are used.
        if (!frame) break;
        frames.push_back(frame);
    }
    if (frames.empty()) {
        engine::log("no frames for animation,,%s", name.c_str());
        return;
    }
    // One pass here; RepeatForever in initListAnimation does the looping. Ten frames give a 0.5 s
    // cycle.
    animations.addAnimation(engine::Animation::createWithSpriteFrames(frames, kFrameDelay, 1), name);
}

}  // namespace tq
