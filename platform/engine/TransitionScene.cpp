#include "platform/engine/TransitionScene.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Timing.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    TransitionScene* t = new TransitionScene();
    return finishCreate(t, t->initWithDuration(duration, incoming));
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    in_ = incoming;
    in_->retain();
    return true;
}

TransitionScene::~TransitionScene() {
    safeRelease(in_);
    safeRelease(out_);
}

float TransitionScene::getProgress() const {
    if (finished_ || duration_ <= 0.0f) return finished_ ? 1.0f : 0.0f;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::setOutgoing(Scene* outgoing, bool cleanupOutgoing) {
    if (outgoing == in_) outgoing = nullptr;
    if (outgoing) outgoing->retain();
    safeRelease(out_);
    out_ = outgoing;
    cleanupOutgoing_ = cleanupOutgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (out_ && out_->isRunning()) out_->onExitTransitionDidStart();
    if (!in_->isRunning()) in_->onEnter();
    scheduleUpdate();
    onProgress(getProgress());
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    // Left before its time was up: the incoming scene entered with it and leaves with it.
    if (!finished_ && in_->isRunning()) {
        in_->onExitTransitionDidStart();
        in_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOutgoing_ && out_) out_->cleanup();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    const bool done = timeReached(elapsed_, duration_);
    if (done) finished_ = true;
    onProgress(getProgress());
    if (done) Director::shared().finishTransition(this);
}

void TransitionScene::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    drawScenes(renderer, transform, flags);
}

void TransitionScene::drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    if (out_) out_->visit(renderer, transform, flags);
    in_->visit(renderer, transform, flags);
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    TransitionFade* t = new TransitionFade();
    return finishCreate(t, t->initWithDuration(duration, incoming, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, incoming)) return false;
    color_ = color;
    const Size win = getContentSize();
    cover_ = LayerColor::create(Color4B(color, 0), win.width, win.height);
    cover_->retain();
    return true;
}

TransitionFade::~TransitionFade() { safeRelease(cover_); }

uint8_t TransitionFade::getCoverOpacity() const { return cover_ ? cover_->getOpacity() : 0; }

void TransitionFade::onProgress(float progress) {
    // Up to opaque over the first half, back to clear over the second.
    const float amount = progress < 0.5f ? progress * 2.0f : 2.0f - progress * 2.0f;
    cover_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(amount, 0.0f, 1.0f) * 255.0f)));
}

void TransitionFade::drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    Scene* shown = getProgress() < 0.5f ? getOutScene() : getInScene();
    if (shown) shown->visit(renderer, transform, flags);
    cover_->visit(renderer, transform, flags);
}

}  // namespace engine
