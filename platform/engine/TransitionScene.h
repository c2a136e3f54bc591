#pragma once
// A scene that carries the change from the outgoing scene to an incoming one over a duration
// of scaled time, and is the running scene meanwhile (isRunningTransitionScene()).
//
// When the director switches to it, the outgoing scene (the one that was running) gets
// exit-transition-start and the incoming scene enters. When the time is up the transition
// asks the director to finish: at the next switch the transition exits, which exits the
// outgoing scene, cleans it up when the change was a replace, and releases it; the incoming
// scene then becomes running without entering again and gets enter-transition-finish.
// Subclasses give the look: kind(), onProgress() and drawScenes().
#include <vector>

#include "platform/engine/Scene.h"

namespace engine {

class LayerColor;
class RenderTexture;
class Sprite;

class TransitionScene : public Scene {
public:
    // A plain cut after the duration: the incoming scene is drawn over the outgoing one.
    static TransitionScene* create(float duration, Scene* incoming);
    bool initWithDuration(float duration, Scene* incoming);

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return finished_; }
    // Short name of the look, recorded by the director ("plain", "fade", ...).
    virtual const char* kind() const { return "plain"; }

    // Set by the director at the switch that starts the transition.
    void setOutgoing(Scene* outgoing, bool cleanupOutgoing);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    // It draws the scenes it joins, which are not its children.
    bool getOwnDrawBox(Rect&) const override { return false; }

protected:
    TransitionScene() = default;
    ~TransitionScene() override;

    // Called after every step with the new progress.
    virtual void onProgress(float progress) {}
    virtual void drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags);

private:
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    bool cleanupOutgoing_ = false;
    float duration_ = 0.0f;
    double elapsed_ = 0.0;
    bool finished_ = false;
};

// Fades the outgoing scene to a colour over the first half, then the incoming scene in from
// it over the second half.
class TransitionFade : public TransitionScene {
public:
    static constexpr float kDefaultDuration = 0.8f;

    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::black());
    bool initWithDuration(float duration, Scene* incoming, const Color3B& color);

    const char* kind() const override { return "fade"; }
    const Color3B& getFadeColor() const { return color_; }
    // The opacity of the colour over the scenes now.
    uint8_t getCoverOpacity() const;

protected:
    TransitionFade() = default;
    ~TransitionFade() override;

    void onProgress(float progress) override;
    void drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    Color3B color_;
    LayerColor* cover_ = nullptr;
};

// The outgoing scene breaks into a grid of tiles that turn out one after another in a wave
// across the window, uncovering the incoming scene drawn beneath. Each tile shrinks about its
// centre from full size to nothing over a quarter of the wave's run; a tile's place in the
// wave (0 first, 1 last) is the subclass's. Who enters and exits when is the base's.
//
// Drawing: the incoming scene, then the outgoing scene into a render texture of the window's
// size (its entries carry that target), then one "sprite" entry per tile still showing, with
// the render texture's name as texture, the tile's rectangle of it as texture rectangle (y
// down from the top, as every sprite rectangle) and the tile's shrinking in its transform.
class TransitionTileFade : public TransitionScene {
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 12;

    // How much of the tile still shows the outgoing scene: 1 whole, 0 gone. Column 0 is the
    // left one, row 0 the bottom one.
    float getTileCoverage(int column, int row) const;
    // Where the wave reaches the tile: 0 first, 1 last.
    virtual float waveOrder(int column, int row) const = 0;
    RenderTexture* getCapture() const { return capture_; }

protected:
    TransitionTileFade() = default;
    ~TransitionTileFade() override;
    bool initTiles(float duration, Scene* incoming);

    void drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    RenderTexture* capture_ = nullptr;
    // Row by row from the bottom, left to right.
    std::vector<Sprite*> tiles_;
};

// Tile fade toward the lower-left corner: the wave starts at the top-right tile.
class TransitionFadeBL : public TransitionTileFade {
public:
    static TransitionFadeBL* create(float duration, Scene* incoming);
    const char* kind() const override { return "fadeBL"; }
    float waveOrder(int column, int row) const override;

private:
    TransitionFadeBL() = default;
};

// Tile fade toward the top ("fade up"): the wave starts at the bottom row.
class TransitionFadeUp : public TransitionTileFade {
public:
    static TransitionFadeUp* create(float duration, Scene* incoming);
    const char* kind() const override { return "fadeUp"; }
    float waveOrder(int column, int row) const override;

private:
    TransitionFadeUp() = default;
};

// The incoming scene slides in from the right at an even speed, over the outgoing scene that
// stays in place. Only the drawing moves: the incoming scene's own position is left alone.
class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(float duration, Scene* incoming);
    const char* kind() const override { return "slideInR"; }
    // How far right of its place the incoming scene is drawn now.
    float getInSceneOffset() const;

protected:
    void drawScenes(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    TransitionSlideInR() = default;
};

}  // namespace engine
