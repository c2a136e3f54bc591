/*
 * Runs the change from one scene to another as a scene of its own. The base class holds a
 * reference to both scenes, adds up time in update(), and turns it into a progress from 0 to 1
 * that feeds onProgress() and drawScenes(). setOutgoing() has to come before onEnter(), or the
 * outgoing scene misses its exit-start call. Once the time is up the director is asked to finish,
 * and onExit() and cleanup() pass on to the outgoing scene. The other classes here change only
 * what is drawn: a colour cover, shrinking tiles cut from a capture, or a sideways offset.
 */
#include "platform/engine/TransitionScene.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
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
    // A negative, infinite or NaN duration becomes 0, so the division in getProgress() gets only
    // finite, positive values.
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
    // With a duration of 0 there is nothing to divide by: progress stays 0 until finished_ is set,
    // then jumps to 1.
    if (finished_ || duration_ <= 0.0f) return finished_ ? 1.0f : 0.0f;
    // The last step can overshoot, hence the cap. For example, 0.2 s of 0.8 s gives 0.25, and 0.9
    // s gives 1.
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::setOutgoing(Scene* outgoing, bool cleanupOutgoing) {
    // A scene can't be replaced by itself: it would be told to exit while it enters, and be drawn
    // twice.
    if (outgoing == in_) outgoing = nullptr;
    // Retained before the old one is released, so passing the scene already held can't drop its
    // last reference in between.
    if (outgoing) outgoing->retain();
    safeRelease(out_);
    out_ = outgoing;
    cleanupOutgoing_ = cleanupOutgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (out_ && out_->isRunning()) out_->onExitTransitionDidStart();
    // An incoming scene that is already running isn't entered a second time.
    if (!in_->isRunning()) in_->onEnter();
    scheduleUpdate();
    // Puts the look in its starting state, so a draw before the first update() already matches the
    // progress.
    onProgress(getProgress());
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The outgoing scene has kept running through the whole transition and leaves only here. After
    // a finished transition the incoming scene is left running, since it carries on by itself.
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
    // Set before onProgress(), so the last step reports exactly 1 whatever elapsed_ came to. It
    // also makes later updates return early, so the director is asked to finish only once.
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
    // Starts fully transparent. It isn't added as a child, so the reference taken below is what
    // keeps it, and drawScenes() has to visit it by hand.
    cover_ = LayerColor::create(Color4B(color, 0), win.width, win.height);
    cover_->retain();
    return true;
}

TransitionFade::~TransitionFade() {
    safeRelease(cover_);
}

uint8_t TransitionFade::getCoverOpacity() const {
    return cover_ ? cover_->getOpacity() : 0;
}

void TransitionFade::onProgress(float progress) {
    // Up to opaque over the first half, back to clear over the second.
    const float amount = progress < 0.5f ? progress * 2.0f : 2.0f - progress * 2.0f;
    // Progress 0.25 and 0.75 both give an amount of 0.5, which rounds from 127.5 to opacity 128;
    // progress 0.5 gives 255.
    cover_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(amount, 0.0f, 1.0f) * 255.0f)));
}

void TransitionFade::drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    // The scenes swap at the same halfway point where the cover is opaque, which hides the cut.
    Scene* shown = getProgress() < 0.5f ? getOutScene() : getInScene();
    if (shown) shown->visit(renderer, transform, flags);
    cover_->visit(renderer, transform, flags);
}

// --- Tile fades ----------------------------------------------------------------------------

namespace {

// The share of the wave's run over which one tile shrinks away.
constexpr float kWaveWidth = 0.25f;

}  // namespace

TransitionTileFade::~TransitionTileFade() {
    // Holds only tiles that were retained, so a grid left half built by a failed initTiles() is
    // released correctly too.
    for (Sprite* tile : tiles_) tile->release();
    safeRelease(capture_);
}

bool TransitionTileFade::initTiles(float duration, Scene* incoming) {
    if (!TransitionScene::initWithDuration(duration, incoming)) return false;
    const Size win = getContentSize();
    // Rounded to whole pixels and kept at 1 or more, so an empty window size still asks for a
    // usable texture.
    capture_ = RenderTexture::create(std::max(1, static_cast<int>(std::lround(win.width))),
                                     std::max(1, static_cast<int>(std::lround(win.height))));
    if (!capture_) return false;
    capture_->retain();
    const float width = win.width / kColumns;
    const float height = win.height / kRows;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Texture rectangles run from the top; rows from the bottom.
            const Rect part(column * width, win.height - (row + 1) * height, width, height);
            // All tiles share the capture's texture and differ only in rectangle. In a 1600 × 1200
            // window the bottom-left tile takes the rectangle at y 1100 and sits at (50, 50).
            Sprite* tile = Sprite::createWithTexture(capture_->getTexture(), part);
            if (!tile) return false;
            tile->retain();
            tile->setName("tile");
            tile->setPosition((column + 0.5f) * width, (row + 0.5f) * height);
            // drawScenes() finds a tile at row * kColumns + column, so this order of filling must
            // stay.
            tiles_.push_back(tile);
        }
    }
    return true;
}

float TransitionTileFade::getTileCoverage(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return 0.0f;
    // The front runs on to 1.25, because the last tile, at order 1, needs another 0.25 to vanish.
    // At progress 0.5 the front is 0.625, so a tile of order 0.5 has coverage (0.5 + 0.25 - 0.625)
    // / 0.25 = 0.5.
    const float front = getProgress() * (1.0f + kWaveWidth);
    const float left = (waveOrder(column, row) + kWaveWidth - front) / kWaveWidth;
    return std::clamp(left, 0.0f, 1.0f);
}

void TransitionTileFade::drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    getInScene()->visit(renderer, transform, flags);
    if (!getOutScene()) return;
    // Captured anew at each draw, so the tiles follow an outgoing scene that is still moving.
    capture_->beginWithClear(0, 0, 0, 0);
    getOutScene()->visit(renderer, transform, flags);
    capture_->end();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const float coverage = getTileCoverage(column, row);
            if (coverage <= 0.0f) continue;
            Sprite* tile = tiles_[static_cast<size_t>(row * kColumns + column)];
            tile->setScale(coverage);
            tile->visit(renderer, transform, flags);
        }
    }
}

TransitionFadeBL* TransitionFadeBL::create(float duration, Scene* incoming) {
    TransitionFadeBL* t = new TransitionFadeBL();
    return finishCreate(t, t->initTiles(duration, incoming));
}

float TransitionFadeBL::waveOrder(int column, int row) const {
    // Distance from the top-right tile, in steps along both axes.
    const int steps = (kColumns - 1 - column) + (kRows - 1 - row);
    // The farthest tile, bottom-left, is 15 + 11 = 26 steps away, which scales to 1. The top-left
    // tile is 15 steps away, about 0.58.
    return static_cast<float>(steps) / static_cast<float>(kColumns + kRows - 2);
}

TransitionFadeUp* TransitionFadeUp::create(float duration, Scene* incoming) {
    TransitionFadeUp* t = new TransitionFadeUp();
    return finishCreate(t, t->initTiles(duration, incoming));
}

float TransitionFadeUp::waveOrder(int column, int row) const {
    // The column plays no part, so a whole row shrinks together.
    return static_cast<float>(row) / static_cast<float>(kRows - 1);
}

// --- Slide in ----------------------------------------------------------------------------

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* incoming) {
    TransitionSlideInR* t = new TransitionSlideInR();
    return finishCreate(t, t->initWithDuration(duration, incoming));
}

float TransitionSlideInR::getInSceneOffset() const {
    // In a window 960 wide, progress 0.25 gives an offset of 720, and progress 1 gives 0.
    return getContentSize().width * (1.0f - getProgress());
}

void TransitionSlideInR::drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    if (getOutScene()) getOutScene()->visit(renderer, transform, flags);
    getInScene()->visit(renderer, transform * Mat4::translation(getInSceneOffset(), 0), flags);
}

}  // namespace engine
